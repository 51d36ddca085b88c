#pragma once
// The flight every moving card shares, and the pass: three cards from every seat fly to the next
// seat's pass pile, change owners and fly into their new slots. And the sorting of the human's
// hand.

#include "engine/game_state.h"

// Sets a straight flight of `steps` equal steps from where the sprite is to (tx, ty).
void AimFlight(CardSprite& sprite, float tx, float ty, int steps);
// One step along the flight; no arrival test.
void AdvanceSprite(CardSprite& sprite);
// True when the sprite is within the arrival tolerance of its target on both axes.
bool HasArrived(const CardSprite& sprite);

void StartPassOut(int seat);
void StepPassFlights(int seat, bool outgoing);
void CheckPassInArrival(int seat);
void StopPassedSlots();
void ExchangePassedCards();
void StartPassIn(int seat);
void SettlePassedCards();
void SortHand();
