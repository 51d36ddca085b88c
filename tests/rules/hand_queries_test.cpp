/*
 * Checks the questions a player asks about the trick on the table and about the cards visible to a
 * seat. LayTable and LayTaken put cards into G, while the asking seat's hand is handed over
 * separately, as a HandView with a count n. SetUp runs once per test and not once per case, so the
 * loops that lay taken cards start a fresh state themselves.
 */
#include "ai/hand_queries.h"

#include "support/state_setup.h"

#include <gtest/gtest.h>

namespace {

class HandQueries : public ::testing::Test {
  protected:
    void SetUp() override { StartFreshState(); }
};

TEST_F(HandQueries, TrickPointsAddUpTheTable) {
    struct Case {
        const char* table;
        bool jackOfDiamonds;
        int points;
    };
    // A heart counts 1, the queen of spades 13, and the jack of diamonds -10 when its option is
    // on. "JD 4H QS" therefore gives -10 + 1 + 13 = 4, and with the option off "JD 4H" gives just
    // the heart's 1.
    const Case cases[] = {
        {"", true, 0},         {"QS 2H 3H", false, 15}, {"JD", true, -10},
        {"JD 4H QS", true, 4}, {"JD 4H", false, 1},     {"5C KC AC 2C", false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.table);
        G.JackOfDiamonds = c.jackOfDiamonds;
        // State is not reset between these cases, so the expected values rely on LayTable
        // replacing the previous trick.
        LayTable(c.table);
        EXPECT_EQ(TrickPoints(G), c.points);
    }
}

TEST_F(HandQueries, WinningPositionOfTheTrickSoFar) {
    struct Case {
        const char* table;
        // Counted from 0 in the order of play. An empty table also gives 0, so the result alone
        // does not tell whether a trick has begun.
        int position;
    };
    // Only cards of the led suit can win: in "2C 9D 5C" the nine of diamonds is passed over and
    // the five of clubs wins at position 2.
    const Case cases[] = {
        {"", 0},         {"2C", 0},       {"2C 9C", 1},    {"9C 2C", 0},
        {"2C 9H", 0},    {"2C 9C KD", 1}, {"2C 9D 5C", 2}, {"QC 9C KD", 0},
        {"2C 9C KC", 2}, {"2C 9C 5C", 1}, {"2C 9D 5D", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.table);
        LayTable(c.table);
        EXPECT_EQ(WinningPosition(G), c.position);
    }
}

TEST_F(HandQueries, WouldWinTrick) {
    struct Case {
        const char* table;
        const char* card;
        bool wins;
    };
    // The card must follow the led suit and beat the best card of that suit so far. On "5H 9D AD"
    // the six of hearts wins, since the diamonds do not count. With no card led the answer is
    // false, even for an ace.
    const Case cases[] = {
        {"", "AS", false},        {"5H QH", "KH", true},     {"5H QH", "10H", false},
        {"2C", "AH", false},      {"2C KD", "AD", false},    {"5H", "6H", true},
        {"5H", "4H", false},      {"5H 9D QH", "KH", true},  {"5H 9D QH", "JH", false},
        {"5H 9D AD", "6H", true}, {"10S 2S 3S", "JS", true}, {"10S 2S 3S", "9S", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.card) + " on " + c.table);
        LayTable(c.table);
        EXPECT_EQ(WouldWinTrick(G, Card(c.card)), c.wins);
    }
}

TEST_F(HandQueries, WhatTheHandHolds) {
    struct Case {
        const char* table;
        const char* hand;
        bool ledSuit;
        bool aceOfSpades;
    };
    // Nothing is led on an empty table, so no hand holds the led suit there. The ace of spades is
    // found whatever the table shows.
    const Case cases[] = {
        {"5C", "QS AD 2H", false, false}, {"5C", "QS 2C", true, false}, {"5S", "KS AS", true, true},
        {"5D", "AC AH AD", true, false},  {"5H", "AC AS", false, true}, {"", "AS", false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.hand) + " on " + c.table);
        LayTable(c.table);
        int n = 0;
        const HandView hand = MakeHand(c.hand, n);
        EXPECT_EQ(HoldsLedSuit(G, n, hand), c.ledSuit);
        EXPECT_EQ(HoldsAceOfSpades(n, hand), c.aceOfSpades);
    }
}

TEST_F(HandQueries, OnlyTheFirstNEntriesOfAHandCount) {
    LayTable("5S");
    int n = 0;
    HandView hand = MakeHand("2D AS", n);
    // The ace of spades stays in the array but now lies past the count. Reading it would turn all
    // four answers below around, the last from 0 to 1.
    n = 1;
    EXPECT_FALSE(HoldsLedSuit(G, n, hand));
    EXPECT_FALSE(HoldsAceOfSpades(n, hand));
    EXPECT_FALSE(CardIsSeen(G, AceRank, Suit::Spades, n, hand));
    EXPECT_EQ(CountSeenHigher(G, Card("5S"), n, hand), 0);
}

// A seat sees the four piles, the table and its own hand, and nothing of the other hands.
TEST_F(HandQueries, CardIsSeenInEveryPlaceASeatMayLookAt) {
    int n = 0;
    const HandView hand = MakeHand("3D", n);
    const int queen = QueenRank;
    const Suit spades = Suit::Spades;
    EXPECT_FALSE(CardIsSeen(G, queen, spades, n, hand));

    // The queen now lies in another seat's hand in G, which must not make her visible.
    GiveSeat(2, "QS");
    EXPECT_FALSE(CardIsSeen(G, queen, spades, n, hand));

    for (int pile = 0; pile < 4; ++pile) {
        SCOPED_TRACE(pile);
        // Clears the previous pile, and the first time also seat 2's hand, so that the queen can
        // only be found in the pile being tested.
        StartFreshState();
        LayTaken("2C 3C QS 4C", pile);
        EXPECT_TRUE(CardIsSeen(G, queen, spades, n, hand));
        // Rank and suit must match on the same card: the pile has a queen and has clubs, but no
        // queen of clubs.
        EXPECT_FALSE(CardIsSeen(G, queen, Suit::Clubs, n, hand));
    }

    StartFreshState();
    LayTable("5S QS");
    EXPECT_TRUE(CardIsSeen(G, queen, spades, n, hand));
    EXPECT_TRUE(CardIsSeen(G, 3, Suit::Diamonds, n, hand));
    EXPECT_FALSE(CardIsSeen(G, KingRank, spades, n, hand));
}

TEST_F(HandQueries, AceOfSpadesAtRiskWhileTheQueenIsUnseen) {
    struct Case {
        const char* table;
        const char* taken;
        const char* hand;
        const char* card;
        bool risk;
    };
    // The answer is true only for the ace of spades itself, with spades led and the queen neither
    // on the table, nor taken, nor in the same hand. When clubs are led, the same ace is not at
    // risk.
    const Case cases[] = {
        {"5S", "", "AS KS 2D", "AS", true},  {"5S", "", "AS QS", "AS", false},
        {"5S QS", "", "AS KS", "AS", false}, {"5S", "2S QS 4S 6S", "AS", "AS", false},
        {"5C", "", "AS AC", "AS", false},    {"5C", "", "AS AC", "AC", false},
        {"5S", "", "AS KS 2D", "KS", false}, {"5S 9D", "", "AS", "AS", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.card) + " on " + c.table + " holding " + c.hand);
        StartFreshState();
        LayTable(c.table);
        LayTaken(c.taken, 3);
        int n = 0;
        const HandView hand = MakeHand(c.hand, n);
        EXPECT_EQ(AceOfSpadesAtRisk(G, Card(c.card), n, hand), c.risk);
    }
}

TEST_F(HandQueries, SeenCardsAboveAndBelowAndTheBaseScore) {
    struct Case {
        const char* taken;
        const char* table;
        const char* hand;
        const char* card;
        int higher;
        int lower;
        float base;
    };
    // Only other cards of the same suit are counted. The base scores fit the card's strength, plus
    // the difference between the two counts, plus a tenth of their sum. For the three of clubs
    // with 5 higher and 1 lower that is 1 + 4 + 0.6 = 5.6.
    const Case cases[] = {
        {"", "", "AS KS", "KS", 1, 0, 12.1f},
        {"", "", "AS KS", "AS", 0, 1, 13.1f},
        {"", "", "2C", "2C", 0, 0, 0.0f},
        {"", "", "AD", "AD", 0, 0, 12.0f},
        {"2H 3C", "4H", "AH 5H", "AH", 0, 3, 15.3f},
        {"2C 4C 6C 8C", "5C", "KC 3C 2D", "3C", 5, 1, 5.6f},
        {"2C 4C 6C 8C", "5C", "KC 3C 2D", "KC", 0, 6, 17.6f},
        {"9C 10C JC QC", "2C 3C 4C", "AC KC 5D", "KC", 1, 7, 17.8f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.card) + " holding " + c.hand);
        // Without this, cards taken in one case would still be seen in the next and raise its
        // counts.
        StartFreshState();
        LayTaken(c.taken, 1);
        LayTable(c.table);
        int n = 0;
        const HandView hand = MakeHand(c.hand, n);
        EXPECT_EQ(CountSeenHigher(G, Card(c.card), n, hand), c.higher);
        EXPECT_EQ(CountSeenLower(G, Card(c.card), n, hand), c.lower);
        EXPECT_FLOAT_EQ(BaseScore(G, Card(c.card), n, hand), c.base);
    }
}

} // namespace
