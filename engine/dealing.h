#pragma once
// A new deal: reset, shuffle, starting seat, the deck stack and the dealing flights.

#include "rules/game_state.h"

void NewDeal();
void ShuffleDeck();
int ChooseStartSeat();
void BuildSeatOrder();
void SetTableSpots();
void LayOutDeckStack();
// One step of the phase "DEALING CARDS": the next card sets off (with its flip sound, or
// without it and still drawing it), or the card in flight moves on. Returns the card whose
// arrival the step waits for, or nullptr.
CardSprite* DealingStep(bool withSound);
// A dealt card has reached its hand.
void OnDealtCardArrived(CardSprite& sprite);
