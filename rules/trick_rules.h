#pragma once
// The rules of play: the first leader, which cards the human may play, which card beats which
// in the trick, a card joining the trick and leaving the hand, and the winner of a trick. The
// computer players ask the same rules.

#include "rules/game_state.h"

bool IsLegalPlay(const CardSprite& sprite);
// Whether entries 0..n-1 hold a card that is no penalty card in the game in play.
bool HoldsNonPenaltyCard(const GameState& g, const std::array<int, 16>& cards, int n);
// Whether a stands above b in the trick on the table: the same suit and stronger. While the
// table is empty nothing beats anything.
bool CardBeats(const GameState& g, int a, int b);
// Whether every pile is still empty, i.e. the deal's first trick is being played.
bool NoTrickTakenYet(const GameState& g);
int FindTwoOfClubs();
void SetLeaderFromTwoOfClubs();
void AddToTable(const CardSprite& sprite);
void RemoveFromHand(CardSprite& sprite);
void ResolveTrick();
// The seat's card list and count afresh from its visible slots 0..12, in slot order.
void RebuildHandCards(int seat);
void RebuildHandCards(GameState& g, int seat);
