#pragma once
// The card a computer seat plays: one rating per card, the first highest wins.

#include "ai/hand_queries.h"

struct CardRating {
    bool WinsNow = false;
    int Points = 0;
    float Base = 0;
    float Rating = 0;
};

int ChooseComputerCard(int& seat);
int ChoosePlayStandard(int& n, const HandView& hand);
int ChoosePlayPartnership(int& n, const HandView& hand);
