#pragma once
// The three cards a seat passes, written into its row of SeatInfo.

#include "ai/hand_queries.h"

void ChoosePassCards(int& seat);
// The danger rating of hand positions 0..12 that the choice above is made from.
std::array<int, 16> RatePassCards(const HandView& hand);
int FindHandCard(int strength, int suit, const HandView& hand);
