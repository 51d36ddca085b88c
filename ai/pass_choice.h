#pragma once
// The three cards a seat passes, written into its row of SeatInfo.

#include "ai/hand_queries.h"

void ChoosePassCards(int& seat);
// The danger rating of hand positions 0..12 that the choice above is made from.
std::array<int, 16> RatePassCards(const HandView& hand);
// The first of hand positions 0..12 holding the card of that strength and suit, or -1.
int FindHandCard(int strength, Suit suit, const HandView& hand);
