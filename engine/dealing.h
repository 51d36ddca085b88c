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
// Every remaining card of the deal lands in its hand at once, without the flights' sounds,
// and the phase moves on as after the last flight.
void HurryDeal();
// A dealt card has reached its hand.
void OnDealtCardArrived(CardSprite& sprite);
