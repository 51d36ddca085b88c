#pragma once
// A new deal: reset, shuffle, starting seat, the deck stack and the dealing flights.

#include "rules/game_state.h"

void NewDeal();
void ShuffleDeck();
int ChooseStartSeat();
void BuildSeatOrder();
void SetTableSpots();
void LayOutDeckStack();
// One frame of the phase "DEALING CARDS".
void DealingStep();
// A dealt card has reached its hand.
void OnDealtCardArrived(CardSprite& sprite);
