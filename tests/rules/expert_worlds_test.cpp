/*
 * Checks that the deals drawn by WorldSampler fit what one seat can know. A position is set up in
 * G, either by playing a shuffled deal part of the way or by placing cards by hand.
 * KnowledgeInPlay takes one seat's view of it, the sampler is built from that view, and each drawn
 * World is compared with the real state. The tests leave G alone while drawing, so its hands and
 * counts remain the reference.
 */
#include "ai/expert_worlds.h"

#include "ai/play_choice.h"
#include "rules/card_queries.h"
#include "rules/flightless_play.h"
#include "rules/trick_rules.h"
#include "support/state_setup.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>

namespace {

// Plays `cards` cards with the game's players, noting as it goes every suit a seat failed to
// follow.
std::array<std::array<bool, 4>, 4> PlayOn(int cards) {
    // Indexed by seat, then by suit number. The result is worked out here from the cards played,
    // so it is a check independent of the sampler's own knowledge.
    std::array<std::array<bool, 4>, 4> voids{};
    G.CurrentSeat = SeatHoldingTwoOfClubs(G);
    for (int played = 0; played < cards; ++played) {
        const int seat = G.CurrentSeat;
        const int card = ChooseCardForSeat(G, seat);
        // This must be read before the card is played, while the table still shows what the seat
        // had to follow. A leader finds an empty table and shows no void.
        if (G.TableCount > 0 && SuitOf(card) != SuitOf(G.TableCards[0].Card))
            voids[seat][SuitNumber(SuitOf(G.TableCards[0].Card))] = true;
        PlayCardWithoutFlight(G, seat, card);
    }
    return voids;
}

bool Unplayed(int card) {
    // Zero marks a card nobody has played yet.
    return G.PlayedBySeat[card] == 0;
}

struct Position {
    uint32_t seed;
    bool standard;
    // No count here is a multiple of four, so each position lies in the middle of a trick and the
    // seats hold unequal numbers of cards. After 49 cards one seat has none left.
    int played;
    int seat;
};

// Mid-deal positions with voids shown, in both games, seen from every kind of seat.
const Position Positions[] = {
    {1, true, 9, 1},   {2, true, 17, 0},  {3, true, 26, 2},  {4, true, 35, 3}, {5, true, 42, 1},
    {6, false, 13, 2}, {7, false, 30, 3}, {8, false, 45, 0}, {9, true, 49, 2}, {10, true, 22, 3},
};

TEST(ExpertWorlds, EveryDrawnDealKeepsTheCountsTheVoidsAndTheSeatsOwnHand) {
    int voidsSeen = 0;
    for (const Position& p : Positions) {
        SCOPED_TRACE(testing::Message() << "seed " << p.seed << " played " << p.played);
        DealShuffledState({.Partnership = !p.standard}, p.seed);
        const auto voids = PlayOn(p.played);
        const WorldSampler sampler(KnowledgeInPlay(G, p.seat));
        std::mt19937 rng(p.seed);
        World world;
        for (int draw = 0; draw < 200; ++draw) {
            sampler.Draw(rng, world);
            // Counts each card over the four hands of one draw, so that a card dealt twice or left
            // out shows up below.
            std::array<int, 52> seen{};
            for (int s = 0; s < 4; ++s) {
                // A wrong count ends the test here, before the loop below uses it to read cards.
                ASSERT_EQ(world.Count[s], *HandCountOfSeat(s)) << "seat " << s;
                for (int i = 0; i < world.Count[s]; ++i) {
                    const int card = world.Cards[s][i];
                    ++seen[card];
                    EXPECT_FALSE(voids[s][SuitNumber(SuitOf(card))])
                        << "seat " << s << " was dealt card " << card << " of a suit it lacks";
                }
            }
            // The viewer's own hand is compared slot by slot, so its order has to survive as well.
            for (int i = 0; i < world.Count[p.seat]; ++i)
                EXPECT_EQ(world.Cards[p.seat][i], (*HandCardsOfSeat(p.seat))[i]);
            for (int card = 0; card < 52; ++card)
                EXPECT_EQ(seen[card], Unplayed(card) ? 1 : 0) << "card " << card;
        }
        for (const auto& seat : voids)
            voidsSeen += static_cast<int>(std::count(seat.begin(), seat.end(), true));
    }
    EXPECT_GT(voidsSeen, 5); // the positions do show voids
}

TEST(ExpertWorlds, CardsPassedAndNotPlayedLieWithTheReceiver) {
    StartFreshState();
    GiveSeat(2, "2C 3C 4C 5C 6C 7C 8C 9C 10C JC AS KS");
    GiveSeat(1, "AH KH 2D 3D 4D 5D 6D 7D 8D 9D 10D JD");
    GiveSeat(0, "QD KD AD 2S 3S 4S 5S 6S 7S 8S 9S 10S");
    GiveSeat(3, "JS 2H 3H 4H 5H 6H 7H 8H 9H 10H JH QH");
    // Seat 2 passed the queen of spades and two hearts to seat 1; the queen is played since.
    G.SeatInfo[2][5] = Card("QS");
    // Slots 5 to 7 of a seat's row hold the three cards it passed.
    G.SeatInfo[2][6] = Card("AH");
    G.SeatInfo[2][7] = Card("KH");
    // One trick is gone and each seat holds twelve cards: 4 + 48 makes the full deck.
    LayTaken("QC KC AC QS", 1);
    G.PlayedBySeat[Card("QC")] = 3;
    G.PlayedBySeat[Card("KC")] = 2;
    G.PlayedBySeat[Card("AC")] = 1;
    G.PlayedBySeat[Card("QS")] = 4;
    const WorldSampler sampler(KnowledgeInPlay(G, 2));
    std::mt19937 rng(5);
    World world;
    for (int draw = 0; draw < 50; ++draw) {
        sampler.Draw(rng, world);
        const auto holds = [&](int seat, const char* card) {
            return std::count(world.Cards[seat].begin(),
                              world.Cards[seat].begin() + world.Count[seat], Card(card)) == 1;
        };
        EXPECT_TRUE(holds(1, "AH"));
        EXPECT_TRUE(holds(1, "KH"));
        // The queen is still in the passer's record, but being played must outweigh that: no seat
        // may get her back.
        for (int s = 0; s < 4; ++s)
            EXPECT_FALSE(holds(s, "QS"));
    }
}

} // namespace
