/*
 * Answers questions about a card from its id alone: the remainder by SuitCount picks the suit and
 * the quotient the rank. Id 47 gives remainder 3 and quotient 11, the queen of spades.
 */
#include "rules/card_queries.h"

namespace {

// The four ids of one rank, in order.
constexpr Suit SuitOfColumn[SuitCount] = {Suit::Clubs, Suit::Diamonds, Suit::Hearts, Suit::Spades};

} // namespace

Suit SuitOf(int card) {
    // Looked up, not cast, because the ids order the suits differently from Suit's numbers:
    // remainder 1 is Diamonds, numbered 3.
    return SuitOfColumn[card % SuitCount];
}

int RankOf(int card) {
    return AceRank + card / SuitCount;
}

int StrengthOf(int card) {
    return StrengthOfRank(RankOf(card));
}

int StrengthOfRank(int rank) {
    return rank == AceRank ? AceStrength : TwoStrength + (rank - TwoRank);
}

bool IsHeart(int card) {
    return SuitOf(card) == Suit::Hearts;
}

bool IsQueenOfSpades(int card) {
    return SuitOf(card) == Suit::Spades && RankOf(card) == QueenRank;
}

bool IsAceOfSpades(int card) {
    return SuitOf(card) == Suit::Spades && RankOf(card) == AceRank;
}

bool IsTwoOfClubs(int card) {
    return SuitOf(card) == Suit::Clubs && RankOf(card) == TwoRank;
}

bool IsJackOfDiamonds(int card) {
    return SuitOf(card) == Suit::Diamonds && RankOf(card) == JackRank;
}

bool IsPenaltyCard(int card, bool koupesGame) {
    return IsHeart(card) || (koupesGame && IsQueenOfSpades(card));
}

bool Outranks(int a, int b) {
    // False both ways for two suits or the same card, so false does not mean that b is higher.
    return SuitOf(a) == SuitOf(b) && StrengthOf(a) > StrengthOf(b);
}
