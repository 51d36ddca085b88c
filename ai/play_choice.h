#pragma once
// The card a computer seat plays: one rating per card, the first highest wins.

#include "ai/hand_queries.h"

struct CardRating {
    bool WinsNow = false;
    int Points = 0;
    float Base = 0;
    float Rating = 0;
};

using CardRatings = std::array<CardRating, 16>;

int ChooseComputerCard(int& seat);
int ChoosePlayStandard(int& n, const HandView& hand);
int ChoosePlayPartnership(int& n, const HandView& hand);

// The ratings the two choices above pick from, forbidden cards already pushed down.
CardRatings RatePlayStandard(int n, const HandView& hand);
CardRatings RatePlayPartnership(int n, const HandView& hand);
