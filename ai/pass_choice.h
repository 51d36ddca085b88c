#pragma once
// The three cards a seat passes, written into its row of SeatInfo.

#include "ai/hand_queries.h"

void ChoosePassCards(int& seat);
int FindHandCard(int strength, int suit, const HandView& hand);
