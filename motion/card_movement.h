#pragma once
// The flight every moving card shares, and the pass: three cards from every seat fly to the next
// seat's pass pile, change owners and fly into their new slots. And the sorting of the human's
// hand.

#include "rules/game_state.h"

// Sets a straight flight of `steps` equal steps from where the sprite is to (tx, ty).
void AimFlight(CardSprite& sprite, float tx, float ty, int steps);
// One step along the flight; no arrival test.
void AdvanceSprite(CardSprite& sprite);
// True when the sprite is within the arrival tolerance of its target on both axes.
bool HasArrived(const CardSprite& sprite);
// True while any card of the hands, the deck or the table is in flight.
bool AnyCardMoving();

void StartPassOut(int seat);
// One step of the seat's three pass flights, out to the next seat's pass pile or in to the
// slots. Returns the card whose arrival ends the flights (the outgoing three share one target,
// so the first stands for all; the incoming ones once all three are in), or nullptr.
CardSprite* StepPassFlights(int seat, bool outgoing);
CardSprite* CheckPassInArrival(int seat);
void StopPassedSlots();
void ExchangePassedCards();
void StartPassIn(int seat);
void SettlePassedCards();
void SortHand();
