// A thousand deals, 63 for each rule variant with each deck (the deck sets the card height, the
// fourth one the large table), played by the scripted person on a driven clock. Every frame is
// checked: every card in exactly one place, the pauses, the passes, the tricks, the scoring of
// every deal, the totals and the end of every match.

#include "generated/deck_table.h"
#include "support/match_checks.h"
#include "support/match_driver.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace {

constexpr int DealsEach = 63; // 16 x 63 = 1008

struct Variant {
    const char* Name;
    GameOptions Options;
};

const Variant Variants[] = {
    {"Standard", {}},
    {"Partnership", {.Partnership = true}},
    {"JackOfDiamonds", {.JackOfDiamonds = true}},
    {"Koupes", {.Koupes = true}},
};

class Soak : public ::testing::TestWithParam<std::tuple<int, int>> {};

TEST_P(Soak, EveryFrameOfSixtyThreeDealsKeepsTheRules) {
    const Variant& variant = Variants[std::get<0>(GetParam())];
    // Every deck of the table, so that a deck added there is played here too.
    const DeckFacts& deck = DeckTable[static_cast<std::size_t>(std::get<1>(GetParam()))];
    GameOptions options = variant.Options;
    options.ScreenModeName = deck.ScreenMode;
    options.CardHeight = deck.CardHeight;
    const uint32_t seed =
        1000u + static_cast<uint32_t>(std::get<0>(GetParam()) * 4 + std::get<1>(GetParam()));
    MatchDriver driver(seed, options);
    MatchWatch watch(options);
    ASSERT_EQ(G.CardHeight, deck.CardHeight);

    int reported = 0;
    long frame = 0;
    for (; frame < 63L * 20000 && watch.DealsScored() < DealsEach; ++frame) {
        driver.Frame();
        const std::string problems = watch.AfterFrame(driver.Last());
        if (!problems.empty() && reported++ < 5)
            ADD_FAILURE() << "deal " << watch.DealsScored() + 1 << ", frame " << frame << " ("
                          << G.GamePhase << "): " << problems;
    }
    EXPECT_EQ(watch.DealsScored(), DealsEach) << "the deals did not come to an end";
    EXPECT_EQ(reported, 0);
    EXPECT_GT(watch.MatchesEnded(), 0);
    RecordProperty("frames", std::to_string(frame));
    RecordProperty("matches", std::to_string(watch.MatchesEnded()));
}

INSTANTIATE_TEST_SUITE_P(
    VariantsAndDecks, Soak,
    ::testing::Combine(::testing::Range(0, 4),
                       ::testing::Range(0, static_cast<int>(DeckTable.size()))),
    [](const auto& info) {
        return std::string(Variants[std::get<0>(info.param)].Name) +
               DeckTable[static_cast<std::size_t>(std::get<1>(info.param))].Folder;
    });

} // namespace
