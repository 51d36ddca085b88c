#pragma once
// The three cards a seat passes, written into its row of SeatInfo.

#include "ai/hand_queries.h"

// The seed player's pass for the seat, written into the seat's row of the state's SeatInfo.
void ChoosePassCards(GameState& g, int seat);
// The danger rating of hand positions 0..12 that the choice above is made from.
std::array<int, 16> RatePassCards(const HandView& hand);
// The first of hand positions 0..12 holding the card of that strength and suit, or -1.
int FindHandCard(int strength, Suit suit, const HandView& hand);
