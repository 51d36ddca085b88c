#include "ai/expert_player.h"

#include "ai/legal_plays.h"
#include "ai/pass_choice.h"
#include "ai/play_choice.h"
#include "rules/card_queries.h"
#include "rules/flightless_play.h"
#include "rules/pass_exchange.h"
#include "rules/trick_rules.h"
#include "support/state_setup.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

namespace {

struct Variant {
    const char* name;
    GameOptions options;
};
const Variant Variants[] = {{"standard", {}},
                            {"jack of diamonds", {.JackOfDiamonds = true}},
                            {"partnership", {.Partnership = true}},
                            {"koupes", {.Koupes = true}}};

// One deal with experts at the given seats, the game's players elsewhere; every card played, in
// order. Each expert card is checked against the rules at the moment it is chosen.
std::vector<int> PlayExpertDeal(const GameOptions& options, uint32_t seed,
                                std::array<bool, 4> expert, const ExpertLimits& limits) {
    DealShuffledState(options, seed);
    std::vector<int> record;
    if (!G.KoupesGame) {
        for (int s = 0; s < 4; ++s) {
            if (!expert[s]) {
                ChoosePassCards(G, s);
                continue;
            }
            const std::array<int, 3> pass = ChooseExpertPass(G, s, ExpertSeed(G, s), limits);
            EXPECT_TRUE(std::is_sorted(pass.begin(), pass.end()));
            EXPECT_TRUE(pass[0] >= 0 && pass[2] <= 12 && pass[0] < pass[1] && pass[1] < pass[2]);
            WriteExpertPass(G, s, pass);
            record.insert(record.end(), pass.begin(), pass.end());
        }
        ExchangePassesOnState(G, LeftPassOffset);
    }
    G.CurrentSeat = SeatHoldingTwoOfClubs(G);
    while (*HandCountOfSeat(G.CurrentSeat) > 0) {
        const int s = G.CurrentSeat;
        int card = ChooseCardForSeat(G, s);
        if (expert[s]) {
            std::array<int, 16> legal{};
            const int n = LegalPlays(G, s, legal);
            const bool heartsBroken = G.HeartsBroken;
            card = ChooseExpertCard(G, s, ExpertSeed(G, s), limits);
            EXPECT_EQ(G.HeartsBroken, heartsBroken);
            EXPECT_NE(std::find(legal.begin(), legal.begin() + n, card), legal.begin() + n)
                << "seat " << s << " played card " << card;
        }
        record.push_back(card);
        PlayCardWithoutFlight(G, s, card);
    }
    return record;
}

TEST(ExpertPlayer, NeverPlaysACardTheRulesForbidInAnyVariant) {
    ExpertLimits quick;
    quick.Quick = true;
    for (const Variant& v : Variants)
        for (uint32_t seed = 1; seed <= 50; ++seed) {
            SCOPED_TRACE(testing::Message() << v.name << " deal " << seed);
            const std::vector<int> record =
                PlayExpertDeal(v.options, seed, {true, seed % 2 == 0, true, seed % 3 == 0}, quick);
            EXPECT_EQ(G.PlayedCount, 52);
            if (HasFatalFailure() || HasNonfatalFailure()) return;
        }
}

TEST(ExpertPlayer, TheSameSeedGivesTheSameGame) {
    ExpertLimits quick;
    quick.Quick = true;
    for (const Variant& v : {Variants[0], Variants[2]}) {
        SCOPED_TRACE(v.name);
        const std::vector<int> first =
            PlayExpertDeal(v.options, 11, {true, true, false, true}, quick);
        const std::vector<int> again =
            PlayExpertDeal(v.options, 11, {true, true, false, true}, quick);
        EXPECT_EQ(first, again);
        // And the expert is not the game's player under another name.
        const std::vector<int> seedOnly =
            PlayExpertDeal(v.options, 11, {false, false, false, false}, quick);
        EXPECT_NE(std::vector<int>(first.begin() + 9, first.end()), seedOnly);
    }
}

TEST(ExpertPlayer, ADecisionPastItsDeadlineStillGivesALegalCard) {
    DealShuffledState({}, 3);
    for (int s = 0; s < 4; ++s)
        ChoosePassCards(G, s);
    ExchangePassesOnState(G, LeftPassOffset);
    G.CurrentSeat = SeatHoldingTwoOfClubs(G);
    for (int i = 0; i < 5; ++i)
        PlayCardWithoutFlight(G, G.CurrentSeat, ChooseCardForSeat(G, G.CurrentSeat));
    ExpertLimits past;
    past.Deadline = std::chrono::steady_clock::now();
    std::atomic<bool> cancel{true};
    ExpertLimits cancelled;
    cancelled.Cancel = &cancel;
    for (const ExpertLimits& limits : {past, cancelled}) {
        std::array<int, 16> legal{};
        const int n = LegalPlays(G, G.CurrentSeat, legal);
        const int card = ChooseExpertCard(G, G.CurrentSeat, 1, limits);
        EXPECT_NE(std::find(legal.begin(), legal.begin() + n, card), legal.begin() + n);
    }
}

// The expert in seat 0 against three of the game's players keeps hands that take every point
// and defends: over a few deals it takes clearly fewer points than the game's player would.
TEST(ExpertPlayer, TakesFewerPointsThanTheGamesPlayerInTheSameDeals) {
    int base = 0, expert = 0;
    for (uint32_t seed = 100; seed < 112; ++seed) {
        PlayExpertDeal({}, seed, {false, false, false, false}, {});
        base += DealPointsOnState(G)[0];
        PlayExpertDeal({}, seed, {true, false, false, false}, {});
        expert += DealPointsOnState(G)[0];
    }
    EXPECT_LT(expert, base);
}

} // namespace

// Two tricks to go, seat 2 to lead from the two of clubs and a heart, the other six cards clubs
// wherever they lie, every other point taken: all but the two of hearts by seat 1, or all but
// the ace by seat 2 itself. Led, the heart wins its own trick; the club first leaves the heart
// to the last trick's winner (seat 1 in about a third of the deals). So seat 2 stops seat 1's
// moon, or takes its own, when the heart goes first.
TEST(ExpertPlayer, TheStyleDecidesWhetherAMoonIsPlayedForOrStopped) {
    struct Case {
        const char* name;
        const char* hand;
        int takerOfTheRest;
        bool expertTable; // seats 1-3 experts, the table's style
        std::optional<ExpertStyle> style;
        const char* lead;
    };
    const Case cases[] = {
        {"another's moon, the game's players", "2H 2C", 1, false, {}, "2C"},
        {"another's moon, among experts", "2H 2C", 1, true, {}, "2H"},
        {"another's moon costs 26", "2H 2C", 1, false, ExpertStyle{.OthersMoonPoints = 26}, "2H"},
        {"the others' points", "2H 2C", 1, false, ExpertStyle{.PlayOthersPercent = 100}, "2H"},
        {"its own moon, the game's players", "AH 2C", 2, false, {}, "AH"},
        {"its own moon, among experts", "AH 2C", 2, true, {}, "2C"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StartFreshState();
        GiveSeat(0, "AC KC");
        GiveSeat(1, "QC JC");
        GiveSeat(2, c.hand);
        GiveSeat(3, "10C 9C");
        const std::string hearts = c.takerOfTheRest == 1 ? "3H 4H 5H 6H 7H 8H 9H 10H JH QH KH AH"
                                                         : "2H 3H 4H 5H 6H 7H 8H 9H 10H JH QH KH";
        LayTaken(hearts + " QS 3C 4C 5C", c.takerOfTheRest);
        LayTaken("2D 3D 4D 5D 6D 7D 8D 9D 10D JD QD KD AD 2S 3S 4S 5S 6S 7S 8S 9S 10S JS KS AS "
                 "6C 7C 8C",
                 0);
        for (int k = 5; k < 8; ++k)
            G.SeatInfo[2][k] = -1;
        G.PlayedCount = 44;
        G.HeartsBroken = true;
        G.CurrentSeat = 2;
        G.ExpertPlayers = c.expertTable;
        const int card =
            c.style ? ChooseExpertCard(G, 2, 7, {}, *c.style) : ChooseExpertCard(G, 2, 7);
        EXPECT_EQ(card, Card(c.lead));
    }
}
