#pragma once
// What a card id says by itself, whatever the state of the game: its suit, rank and strength,
// the cards the rules single out, and which of two cards stands higher. Ids run 0..51 through
// the ranks from the ace to the king, four ids to a rank: clubs, diamonds, hearts, spades.

#include "rules/cards.h"

namespace card_queries_detail {

// The four ids of one rank, in order.
inline constexpr Suit SuitOfColumn[SuitCount] = {Suit::Clubs, Suit::Diamonds, Suit::Hearts,
                                                 Suit::Spades};

} // namespace card_queries_detail

inline constexpr Suit SuitOf(int card) {
    return card_queries_detail::SuitOfColumn[card % SuitCount];
}

inline constexpr int RankOf(int card) {
    return AceRank + card / SuitCount;
}

inline constexpr int StrengthOfRank(int rank) {
    return rank == AceRank ? AceStrength : TwoStrength + (rank - TwoRank);
}

inline constexpr int StrengthOf(int card) {
    return StrengthOfRank(RankOf(card));
}

inline constexpr bool IsHeart(int card) {
    return SuitOf(card) == Suit::Hearts;
}

inline constexpr bool IsQueenOfSpades(int card) {
    return SuitOf(card) == Suit::Spades && RankOf(card) == QueenRank;
}

inline constexpr bool IsAceOfSpades(int card) {
    return SuitOf(card) == Suit::Spades && RankOf(card) == AceRank;
}

inline constexpr bool IsTwoOfClubs(int card) {
    return SuitOf(card) == Suit::Clubs && RankOf(card) == TwoRank;
}

inline constexpr bool IsJackOfDiamonds(int card) {
    return SuitOf(card) == Suit::Diamonds && RankOf(card) == JackRank;
}

// Hearts always; in the Koupes game the queen of spades as well.
inline constexpr bool IsPenaltyCard(int card, bool koupesGame) {
    return IsHeart(card) || (koupesGame && IsQueenOfSpades(card));
}

// Of the same suit and stronger. A card of another suit never stands higher, whatever its rank.
inline constexpr bool Outranks(int a, int b) {
    return SuitOf(a) == SuitOf(b) && StrengthOf(a) > StrengthOf(b);
}
