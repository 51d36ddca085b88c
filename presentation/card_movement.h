#pragma once
// The pass: three cards from every seat fly to the next seat's pass pile, change owners and fly
// into their new slots. And the sorting of the human's hand.

#include "engine/game_state.h"

void StartPassOut(int seat);
void StepPassFlights(int seat, bool outgoing);
void CheckPassInArrival(int seat);
void StopPassedSlots();
void ExchangePassedCards();
void StartPassIn(int seat);
void SettlePassedCards();
void SortHand();
