#pragma once
// What a card id says by itself, whatever the state of the game: its suit, rank and strength,
// the cards the rules single out, and which of two cards stands higher. Ids run 0..51 through
// the ranks from the ace to the king, four ids to a rank: clubs, diamonds, hearts, spades.

#include "rules/cards.h"

Suit SuitOf(int card);
int RankOf(int card);
int StrengthOf(int card);
int StrengthOfRank(int rank);

bool IsHeart(int card);
bool IsQueenOfSpades(int card);
bool IsAceOfSpades(int card);
bool IsTwoOfClubs(int card);
bool IsJackOfDiamonds(int card);
// Hearts always; in the Koupes game the queen of spades as well.
bool IsPenaltyCard(int card, bool koupesGame);

// Of the same suit and stronger. A card of another suit never stands higher, whatever its rank.
bool Outranks(int a, int b);
