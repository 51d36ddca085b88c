/*
 * Tests the steps of a deal on the shared game state G: first shuffling, seat order, start seat
 * and deck layout on their own, then whole deals run through NewDeal and the phase machine. Each
 * test resets G with StartFreshGame before it sets the fields its case needs. Where cards or seats
 * are drawn at random, a fixed seed makes the run repeatable. Play order runs down through the
 * seats, 3, 2, 1, 0, and the expected seats below follow from that.
 */
#include "engine/dealing.h"
#include "engine/phase_machine.h"
#include "rules/random.h"
#include "support/game_setup.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numeric>
#include <set>

namespace {

TEST(Shuffle, EverySeedGivesAPermutation) {
    StartFreshGame();
    std::set<std::vector<int>> orders;
    for (uint32_t seed = 1; seed <= 20; ++seed) {
        Randomize(seed);
        ShuffleDeck();
        std::vector<int> deck;
        for (int i = 0; i < 52; ++i)
            deck.push_back(G.Deck[i].Card);
        // The order goes into the set before the sort below destroys it.
        orders.insert(deck);
        std::sort(deck.begin(), deck.end());
        std::vector<int> all(52);
        std::iota(all.begin(), all.end(), 0);
        EXPECT_EQ(deck, all) << "seed " << seed;
    }
    // Twenty different orders show that no two of the seeds shuffle alike.
    EXPECT_EQ(orders.size(), 20u);
}

TEST(Dealing, SeatOrderStartsAtTheCurrentSeat) {
    StartFreshGame();
    const int expected[4][4] = {{0, 1, 2, 3}, {1, 2, 3, 0}, {2, 3, 0, 1}, {3, 0, 1, 2}};
    for (int seat = 0; seat < 4; ++seat) {
        G.CurrentSeat = seat;
        BuildSeatOrder();
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(G.SeatOrder[i], expected[seat][i]) << seat;
    }
}

TEST(Dealing, StartSeatIsRandomFirstThenMovesOnInPlayOrder) {
    StartFreshGame();
    Randomize(7);
    const int first = ChooseStartSeat();
    EXPECT_GE(first, 0);
    EXPECT_LE(first, 3);
    EXPECT_TRUE(G.FirstDealDone);
    // The previous deal's two of clubs was with seat 1: the next deal starts from seat 0.
    G.StartSeat = 1;
    // Each call stores its result in G.StartSeat, so the second call steps on from the first: 1
    // gives 0, and 0 wraps to 3.
    EXPECT_EQ(ChooseStartSeat(), 0);
    EXPECT_EQ(ChooseStartSeat(), 3);
    EXPECT_EQ(G.StartSeat, 3);
}

TEST(Dealing, DeckStackLaysAtMostEightCards) {
    StartFreshGame();
    G.DeckX = 672;
    G.DeckY = 410;
    // Eight cards from top 44 end exactly at entry 51. From 45 on the stack is cut at 51, and top
    // 52 has first above last, so nothing is laid.
    const struct {
        int top, first, last;
    } cases[] = {{0, 0, 7}, {44, 44, 51}, {45, 45, 51}, {50, 50, 51}, {51, 51, 51}, {52, 52, 51}};
    for (const auto& c : cases) {
        // Blank sprites keep a card laid by the previous case from passing as laid by this one.
        for (CardSprite& card : G.Deck)
            card = CardSprite{};
        G.DeckTop = c.top;
        LayOutDeckStack();
        // The loop runs to entry 52, one past the last card, which must stay hidden.
        for (int i = 0; i < 53; ++i) {
            const bool laid = i >= c.first && i <= c.last;
            EXPECT_EQ(G.Deck[i].Visible, laid) << "top " << c.top << " entry " << i;
            if (laid) {
                // The top card lies 8 to the right of DeckX and each later one a pixel further
                // left: with top 44, entry 51 is at 673.
                EXPECT_EQ(G.Deck[i].X, 680.0f - static_cast<float>(i - c.top)) << i;
                EXPECT_EQ(G.Deck[i].HomeY, 410);
            }
        }
    }
}

// Runs the phase machine until the 52 cards are in the hands.
void DealOut() {
    // The frame limit turns a deal that never ends into a failed phase check in the caller instead
    // of a hang.
    for (int frame = 0; frame < 2000 && G.GamePhase == PhaseDealing; ++frame)
        PhaseStep();
}

TEST(Dealing, ThirteenCardsToEachSeatInPlayOrder) {
    StartFreshGame();
    Randomize(3);
    G.FirstDealDone = true;
    G.StartSeat = 0; // this deal starts from seat 3
    NewDeal();
    ASSERT_EQ(G.CurrentSeat, 3);
    EXPECT_EQ(G.GamePhase, PhaseDealing);
    // The deck lies at the pass pile of seat 0, the seat dealt to last.
    EXPECT_EQ(G.Deck[0].X, 680.0f);
    EXPECT_EQ(G.Deck[0].Y, 410.0f);
    // The shuffled order is copied before the cards fly, to compare with the hands afterwards.
    int deck[52];
    for (int i = 0; i < 52; ++i)
        deck[i] = G.Deck[i].Card;

    DealOut();
    ASSERT_EQ(G.GamePhase, PhaseSelectDiscard);
    const int order[4] = {3, 2, 1, 0};
    for (int j = 0; j < 4; ++j) {
        const int seat = order[j];
        ASSERT_EQ(*HandCountOfSeat(seat), 13);
        for (int k = 0; k < 13; ++k) {
            const CardSprite& slot = (*HandOfSeat(seat))[k];
            // Each seat gets 13 neighbouring cards of the deck: seat 2 has j = 1, so its slot 0
            // holds entry 13.
            EXPECT_EQ(slot.Card, deck[13 * j + k]) << seat << " " << k;
            EXPECT_EQ((*HandCardsOfSeat(seat))[k], slot.Card);
            EXPECT_TRUE(slot.Visible);
            EXPECT_EQ(slot.FaceUp, seat == 0);
            EXPECT_LE(std::fabs(slot.X - static_cast<float>(slot.HomeX)), 8.0f);
            EXPECT_LE(std::fabs(slot.Y - static_cast<float>(slot.HomeY)), 8.0f);
        }
    }
    for (int i = 0; i < 52; ++i)
        EXPECT_FALSE(G.Deck[i].Visible) << i;
    // The first step of the passing moves on to seat 3 again.
    EXPECT_EQ(G.CurrentSeat, 0);
}

TEST(Dealing, KoupesGoesStraightToPlayFromTheTwoOfClubs) {
    StartFreshGame({.Koupes = true});
    Randomize(11);
    NewDeal();
    DealOut();
    ASSERT_EQ(G.GamePhase, PhaseNormalPlay);
    int holder = -1;
    for (int seat = 0; seat < 4; ++seat)
        for (int k = 0; k < 13; ++k)
            if ((*HandOfSeat(seat))[k].Card == Card("2C")) holder = seat;
    EXPECT_EQ(G.StartSeat, holder);
    // The current seat is left one step before the holder in play order: for holder 3 it is 0, and
    // the next seat down from 0 is 3.
    EXPECT_EQ(G.CurrentSeat, (holder + 1) % 4);
}

TEST(NewDeal, NewMatchClearsTotalsAndFullHistoryOnlyTheRows) {
    StartFreshGame();
    Randomize(5);
    G.MatchScore0 = 104;
    G.MatchScore2 = 50;
    G.HistoryCount = 4;
    G.NewMatchPending = true;
    NewDeal();
    EXPECT_FALSE(G.NewMatchPending);
    EXPECT_EQ(G.MatchScore0, 0);
    EXPECT_EQ(G.MatchScore2, 0);
    EXPECT_EQ(G.HistoryCount, 0);
    EXPECT_EQ(G.MatchLimit, 99);
    EXPECT_FALSE(G.PlayerName1.empty());

    // With no new match pending, a full history loses its rows but the total of 60 stays.
    G.MatchScore1 = 60;
    G.HistoryCount = 10;
    G.HistoryFull = true;
    NewDeal();
    EXPECT_FALSE(G.HistoryFull);
    EXPECT_EQ(G.HistoryCount, 0);
    EXPECT_EQ(G.MatchScore1, 60);
}

} // namespace
