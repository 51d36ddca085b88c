// The rules as the engine's deals and phases play them: what the rules' own tests set up by
// hand, met here in whole deals and across a new deal.

#include "engine/dealing.h"
#include "rules/play_refusal.h"
#include "rules/random.h"
#include "rules/scoring.h"
#include "rules/trick_rules.h"
#include "support/game_setup.h"
#include "support/match_driver.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Over whole deals, in every position the player meets: a card is refused for a reason exactly
// when the rules refuse it.
TEST(TrickRules, EveryRefusedCardOfWholeDealsHasAReason) {
    for (const bool koupes : {false, true}) {
        MatchDriver driver(17, {.Koupes = koupes});
        int asked = 0;
        for (int frame = 0; frame < 300000 && G.HistoryCount < 2; ++frame) {
            driver.Frame();
            if (G.GamePhase != PhaseNormalPlay || !G.WaitingForHuman || G.HumanDone) continue;
            const GameState position = G;
            for (int slot = 0; slot < 13; ++slot) {
                if (!G.Hand0[slot].Visible) continue;
                const bool refused = RefusalOf(G, G.Hand0[slot]) != PlayRefusal::None;
                EXPECT_EQ(refused, !IsLegalPlay(G.Hand0[slot])) << "frame " << frame;
                G = position;
                ++asked;
            }
        }
        EXPECT_GT(asked, 100);
    }
}

TEST(Scoring, TheEleventhDealStartsTheHistoryAgain) {
    StartFreshGame();
    Randomize(1);
    ResetMatchLimit();
    for (int deal = 1; deal <= 10; ++deal) {
        // Seat 1 takes one heart more in every deal: 1, 2, ... 10 points.
        G.PileCount1 = G.TakenCount1 = 0;
        LayTaken(std::string("2H 3H 4H 5H 6H 7H 8H 9H JH QH ").substr(0, 3 * deal), 1);
        ScoreDeal();
        EXPECT_EQ(G.HistoryCount, deal);
        EXPECT_EQ(G.ScoreHistory1[deal - 1], deal);
    }
    EXPECT_TRUE(G.HistoryFull);
    EXPECT_EQ(G.MatchScore1, 55);
    NewDeal();
    EXPECT_EQ(G.HistoryCount, 0);
    LayTaken("QS", 3);
    ScoreDeal();
    EXPECT_EQ(G.HistoryCount, 1);
    EXPECT_EQ(G.ScoreHistory3[0], 13);
    EXPECT_EQ(G.ScoreHistory1[0], 0);
    EXPECT_EQ(G.MatchScore1, 55);
    EXPECT_EQ(G.MatchScore3, 13);
    EXPECT_FALSE(G.HistoryFull);
}

} // namespace
