#pragma once
// The flights of the deal and the trick: a card to its hand or its place on the table, the trick
// gathered onto its winning card and sent to the taker's pile. The steps report the card whose
// arrival ends the group's flight, for the phase machine to act on.

#include "rules/game_state.h"

// A flight of the play's number of steps (fewer while dealing) from where the sprite is.
void SetFlight(CardSprite& sprite, float tx, float ty);
// The same with a flip sound; nothing while another card is in flight.
void FlyWithSound(CardSprite& sprite, float tx, float ty);
// The current seat's card sets off for the seat's place on the table.
void PlayToTable(CardSprite& sprite);
// The trick's other cards fly onto the winning card, whose row is `y`.
void GatherTrick(const CardSprite& winner, float y);
// The gathered trick flies face down to the pile at (px, py).
void SendTrickToPile(int px, int py);
// One step of the gathering or of the way to the pile. Returns the card whose arrival ends the
// group's flight (the cards share one step count, so one stands for all), or nullptr.
CardSprite* StepGathering();
CardSprite* StepCollecting();
void StopTableCards();
