#pragma once
// What a computer player may know and ask about the cards: the points on the table, who is
// winning the trick, what the hand holds, and how high a card stands among the cards of its suit
// it has seen.

#include "rules/cards.h"
#include "rules/game_state.h"

// A computer seat's hand as its choice procedures read it: the Card fields of entries 0..n-1.
using HandView = std::array<CardSprite, 16>;

// The seat's card list as a HandView, its count in `n`; false, with n = 0, for no such seat.
bool HandViewOfSeat(const GameState& g, int seat, HandView& hand, int& n);

int TrickPoints(const GameState& g);
int WinningPosition(const GameState& g);
bool WouldWinTrick(const GameState& g, int card);
bool HoldsLedSuit(const GameState& g, int n, const HandView& hand);
bool HoldsAceOfSpades(int n, const HandView& hand);
bool CardIsSeen(const GameState& g, int rank, Suit suit, int n, const HandView& hand);
bool AceOfSpadesAtRisk(const GameState& g, int card, int n, const HandView& hand);
int CountSeenHigher(const GameState& g, int card, int n, const HandView& hand);
int CountSeenLower(const GameState& g, int card, int n, const HandView& hand);
float BaseScore(const GameState& g, int card, int n, const HandView& hand);
