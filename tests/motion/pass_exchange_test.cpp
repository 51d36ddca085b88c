#include "rules/pass_exchange.h"

#include "ai/pass_choice.h"
#include "motion/card_movement.h"
#include "support/game_setup.h"

#include <gtest/gtest.h>

namespace {

// The exchange a search plays on a copy of the state lands every card where the game's own
// exchange does: the same slots, so the same hand order.
TEST(PassExchange, OnAStateMatchesTheGamesLeftPass) {
    for (uint32_t seed = 1; seed <= 20; ++seed) {
        SCOPED_TRACE(seed);
        DealShuffled({}, seed);
        for (int s = 0; s < 4; ++s)
            ChoosePassCards(G, s);
        GameState copy = G;
        ExchangePassedCards();
        ExchangePassesOnState(copy, LeftPassOffset);
        for (int s = 0; s < 4; ++s) {
            EXPECT_EQ(*HandCountOfSeat(copy, s), *HandCountOfSeat(G, s));
            EXPECT_EQ(*HandCardsOfSeat(copy, s), *HandCardsOfSeat(G, s)) << "seat " << s;
            for (int k = 0; k < 13; ++k)
                EXPECT_EQ((*HandOfSeat(copy, s))[k].Card, (*HandOfSeat(G, s))[k].Card);
        }
    }
}

} // namespace
