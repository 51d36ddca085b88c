/*
 * Plays shuffled deals to the end in three variants and, whenever the turn comes to seat 0,
 * compares two answers to the same question: the cards LegalPlays lists and the visible cards
 * IsLegalPlay accepts one by one. ChooseCardForSeat then picks a card for whichever seat is on
 * turn, the human's included, and PlayCardWithoutFlight plays it, so later positions grow out of
 * real play through the shared state G.
 */
#include "ai/legal_plays.h"

#include "ai/play_choice.h"
#include "rules/flightless_play.h"
#include "rules/trick_rules.h"
#include "support/state_setup.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

// At every turn of the bottom seat in whole deals of every variant, the list holds exactly the
// cards the human's click test lets through, and asking changes nothing.
TEST(LegalPlays, AreTheCardsTheHumansClickMayPlayAndAskingChangesNothing) {
    const GameOptions variants[] = {{}, {.Koupes = true}, {.Partnership = true}};
    int turns = 0;
    for (const GameOptions& options : variants)
        for (uint32_t seed = 1; seed <= 30; ++seed) {
            DealShuffledState(options, seed);
            G.CurrentSeat = SeatHoldingTwoOfClubs(G);
            while (*HandCountOfSeat(G.CurrentSeat) > 0) {
                const int seat = G.CurrentSeat;
                if (seat == 0) {
                    ++turns;
                    std::array<int, 16> legal{};
                    const bool heartsBroken = G.HeartsBroken;
                    const int n = LegalPlays(G, 0, legal);
                    EXPECT_EQ(G.HeartsBroken, heartsBroken);
                    std::vector<int> clickable;
                    for (int slot = 0; slot < 13; ++slot) {
                        if (!G.Hand0[slot].Visible) continue;
                        // IsLegalPlay may set HeartsBroken when it accepts a heart, so the flag
                        // goes back after each question; left set, it would carry into the rest of
                        // the deal.
                        const GameState before = G;
                        if (IsLegalPlay(G.Hand0[slot])) clickable.push_back(G.Hand0[slot].Card);
                        G.HeartsBroken = before.HeartsBroken;
                    }
                    std::vector<int> listed(legal.begin(), legal.begin() + n);
                    std::sort(listed.begin(), listed.end());
                    std::sort(clickable.begin(), clickable.end());
                    ASSERT_EQ(listed, clickable) << "deal " << seed << " turn " << turns;
                }
                const int card = ChooseCardForSeat(G, seat);
                // The comparison reads visible slots, so the human's played card is hidden here.
                if (seat == 0)
                    for (CardSprite& slot : G.Hand0)
                        if (slot.Visible && slot.Card == card) slot.Visible = false;
                PlayCardWithoutFlight(G, seat, card);
            }
        }
    // Three variants, 30 deals and 13 human turns make 1170, so no deal broke off early.
    EXPECT_EQ(turns, 3 * 30 * 13);
}

} // namespace
