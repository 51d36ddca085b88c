#pragma once
// The rules of play: the first leader, which cards the human may play, a card joining the
// trick and leaving the hand, and the winner of a trick.

#include "engine/game_state.h"

bool IsLegalPlay(const CardSprite& sprite);
bool HoldsSuitOf(const CardSprite& sprite);
bool HoldsNonPenaltyCard(const std::array<int, 16>& cards, int n);
int FindTwoOfClubs();
void SetLeaderFromTwoOfClubs();
void AddToTable(const CardSprite& sprite);
void RemoveFromHand(CardSprite& sprite);
void ResolveTrick();
// The seat's card list and count afresh from its visible slots 0..12, in slot order.
void RebuildHandCards(int seat);
