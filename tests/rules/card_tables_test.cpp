/*
 * Checks the per-card tables that BuildCardImageNames leaves in G, and the seat helpers. Each test
 * assigns a new GameState first, because G is global and would carry values over from an earlier
 * test.
 */
#include "rules/game_state.h"

#include <gtest/gtest.h>

namespace {

struct CardCase {
    int id;
    const char* name;
    int rank;
    // Clubs 0, hearts 1, spades 2, diamonds 3. This is not the suit order inside the ids, where
    // diamonds come second.
    int suit;
    int strength;
};

TEST(CardTables, NamesRanksSuitsAndStrengths) {
    G = GameState{};
    BuildCardImageNames();
    const CardCase cases[] = {
        {0, "AC.BMP", 1, 0, 12},   {1, "AD.BMP", 1, 3, 12},  {2, "AH.BMP", 1, 1, 12},
        {3, "AS.BMP", 1, 2, 12},   {4, "2C.BMP", 2, 0, 0},   {36, "10C.BMP", 10, 0, 8},
        {39, "10S.BMP", 10, 2, 8}, {41, "JD.BMP", 11, 3, 9}, {47, "QS.BMP", 12, 2, 10},
        {51, "KS.BMP", 13, 2, 11}, {30, "8H.BMP", 8, 1, 6},  {33, "9D.BMP", 9, 3, 7},
    };
    for (const CardCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(G.CardImageName[c.id], c.name);
        EXPECT_EQ(G.CardRank[c.id], c.rank);
        EXPECT_EQ(G.CardSuit[c.id], c.suit);
        EXPECT_EQ(G.RankStrength[G.CardRank[c.id]], c.strength);
    }
    // Slots past the last card, 51, stay zero.
    EXPECT_EQ(G.CardRank[52], 0);
    EXPECT_EQ(G.CardSuit[54], 0);
}

TEST(CardTables, EveryCardIsUnique) {
    G = GameState{};
    BuildCardImageNames();
    // Ranks 1 to 13 index directly, so column 0 is spare.
    bool seen[4][14] = {};
    for (int id = 0; id < 52; ++id) {
        ASSERT_FALSE(seen[G.CardSuit[id]][G.CardRank[id]]) << id;
        seen[G.CardSuit[id]][G.CardRank[id]] = true;
    }
}

TEST(Seats, SeatAfterWrapsAndTeamsPairOppositeSeats) {
    G = GameState{};
    DeriveCardAttributes();
    // The argument is added to the current seat modulo 4: 1 + 3 gives 0, and 3 + 3 gives 2.
    G.CurrentSeat = 1;
    EXPECT_EQ(SeatAfter(3), 0);
    G.CurrentSeat = 3;
    EXPECT_EQ(SeatAfter(1), 0);
    EXPECT_EQ(SeatAfter(3), 2);
    EXPECT_EQ(G.SeatTeam[0], G.SeatTeam[2]);
    EXPECT_EQ(G.SeatTeam[1], G.SeatTeam[3]);
    EXPECT_NE(G.SeatTeam[0], G.SeatTeam[1]);
    EXPECT_EQ(HandOfSeat(2), &G.Hand2);
    EXPECT_EQ(HandOfSeat(7), nullptr);
}

} // namespace
