/*
 * Checks what the rules read from a bare card id, first against written-out answers and then
 * against the card tables in the global G. The first two tests set up no state. The last one
 * resets G and calls BuildCardImageNames before it reads a table, so its order of calls matters.
 * Suit, rank and strength are compared for every id below CardCount, the yes-or-no queries only
 * for the listed cards.
 */
#include "rules/card_queries.h"
#include "rules/game_state.h"

#include <gtest/gtest.h>

namespace {

// Ids are written out rather than looked up by name: the names are made from these queries.
struct CardCase {
    // Ids run rank by rank from the ace, with clubs, diamonds, hearts, spades inside each rank. So
    // 41 is 4 * 10 + 1: rank 11, second suit, the jack of diamonds.
    int id;
    const char* name;
    Suit suit;
    int rank;
    // Two below the rank, except that the ace gets 12: the ten has 8, the king 11.
    int strength;
    bool heart, queenOfSpades, aceOfSpades, twoOfClubs, jackOfDiamonds;
    // The two differ on the queen of spades, which counts as a penalty card only when the Koupes
    // argument is true.
    bool penalty, penaltyInKoupes;
};

TEST(CardQueries, WhatAnIdSays) {
    const CardCase cases[] = {
        {0, "AC", Suit::Clubs, 1, 12, false, false, false, false, false, false, false},
        {2, "AH", Suit::Hearts, 1, 12, true, false, false, false, false, true, true},
        {3, "AS", Suit::Spades, 1, 12, false, false, true, false, false, false, false},
        {4, "2C", Suit::Clubs, 2, 0, false, false, false, true, false, false, false},
        {5, "2D", Suit::Diamonds, 2, 0, false, false, false, false, false, false, false},
        {7, "2S", Suit::Spades, 2, 0, false, false, false, false, false, false, false},
        {36, "10C", Suit::Clubs, 10, 8, false, false, false, false, false, false, false},
        {41, "JD", Suit::Diamonds, 11, 9, false, false, false, false, true, false, false},
        {43, "JS", Suit::Spades, 11, 9, false, false, false, false, false, false, false},
        {45, "QD", Suit::Diamonds, 12, 10, false, false, false, false, false, false, false},
        {46, "QH", Suit::Hearts, 12, 10, true, false, false, false, false, true, true},
        {47, "QS", Suit::Spades, 12, 10, false, true, false, false, false, false, true},
        {50, "KH", Suit::Hearts, 13, 11, true, false, false, false, false, true, true},
        {51, "KS", Suit::Spades, 13, 11, false, false, false, false, false, false, false},
    };
    for (const CardCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(SuitOf(c.id), c.suit);
        EXPECT_EQ(RankOf(c.id), c.rank);
        EXPECT_EQ(StrengthOf(c.id), c.strength);
        EXPECT_EQ(IsHeart(c.id), c.heart);
        EXPECT_EQ(IsQueenOfSpades(c.id), c.queenOfSpades);
        EXPECT_EQ(IsAceOfSpades(c.id), c.aceOfSpades);
        EXPECT_EQ(IsTwoOfClubs(c.id), c.twoOfClubs);
        EXPECT_EQ(IsJackOfDiamonds(c.id), c.jackOfDiamonds);
        EXPECT_EQ(IsPenaltyCard(c.id, false), c.penalty);
        EXPECT_EQ(IsPenaltyCard(c.id, true), c.penaltyInKoupes);
    }
}

TEST(CardQueries, OutranksByStrengthWithinOneSuit) {
    // A card outranks another only if the suits match and its strength is greater, so a card never
    // beats itself and two suits give false in both directions of strength.
    const struct {
        int a, b;
        const char* what;
        bool outranks;
    } cases[] = {
        {0, 48, "AC over KC: the ace is rank 1 but the strongest", true},
        {48, 0, "KC over AC", false},
        {8, 4, "3C over 2C", true},
        {4, 4, "2C over itself", false},
        {47, 45, "QS over QD: same rank, other suit", false},
        {7, 3, "2S over AS", false},
        {2, 50, "AH over KH", true},
        {3, 50, "AS over KH: the strongest card of another suit", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(Outranks(c.a, c.b), c.outranks);
    }
}

// The drawing code sorts by the card tables made from the file names, the rules ask the ids:
// both must agree on every card.
TEST(CardQueries, AgreeWithTheCardTables) {
    G = GameState{};
    BuildCardImageNames();
    for (int id = 0; id < CardCount; ++id) {
        SCOPED_TRACE(G.CardImageName[id]);
        EXPECT_EQ(SuitNumber(SuitOf(id)), G.CardSuit[id]);
        EXPECT_EQ(RankOf(id), G.CardRank[id]);
        // Strength is looked up by rank and not by id, hence the double index.
        EXPECT_EQ(StrengthOf(id), G.RankStrength[G.CardRank[id]]);
    }
}

} // namespace
