#include "support/match_checks.h"
#include "support/match_driver.h"

#include <gtest/gtest.h>

namespace {

struct Variant {
    const char* name;
    GameOptions options;
};

const Variant Variants[] = {
    {"Standard", {}},
    {"Partnership", {.Partnership = true}},
    {"Koupes", {.Koupes = true, .JackOfDiamonds = true}},
    {"JackOfDiamonds", {.JackOfDiamonds = true}},
    {"PartnershipJackSlower",
     {.Partnership = true, .JackOfDiamonds = true, .SlowerCardSpeed = true}},
    {"LargeTable", {.ScreenModeName = ""}},
};

class WholeMatch : public testing::TestWithParam<std::tuple<int, uint32_t>> {};

// Plays one match to its end and the first deal of the next one, checking every frame; false
// when the match did not end within `maxFrames`.
bool PlayOneMatch(MatchDriver& driver, MatchWatch& watch, long maxFrames) {
    int problemsReported = 0;
    for (long frame = 0; frame < maxFrames; ++frame) {
        driver.Frame();
        const std::string problems = watch.AfterFrame(driver.Last());
        if (!problems.empty() && problemsReported++ < 5)
            ADD_FAILURE() << "frame " << frame << " (" << G.GamePhase << "): " << problems;
        if (watch.MatchesEnded() == 1 && G.GamePhase == PhaseNormalPlay) return true;
    }
    return false;
}

TEST_P(WholeMatch, EveryFrameKeepsTheRules) {
    const Variant& variant = Variants[std::get<0>(GetParam())];
    const uint32_t seed = std::get<1>(GetParam());
    MatchDriver driver(seed, variant.options);
    MatchWatch watch(variant.options);
    ASSERT_TRUE(PlayOneMatch(driver, watch, 400000)) << "the match did not end";
    EXPECT_EQ(watch.Pauses(), 52 * watch.DealsScored() + G.PlayedCount);
    // The person did what a person does: sorted the hand, tried refused cards, took marks back.
    EXPECT_GT(watch.Reorders(), 0);
    EXPECT_GT(watch.RefusedClicks(), 0);
    if (!variant.options.Koupes) {
        EXPECT_GT(watch.Unmarks(), 0);
    }
}

// The same person with the keyboard alone: Left and Right to the card, Enter to choose it,
// Backspace to take a mark back, Enter to leave the score page.
TEST(WholeMatchByKeyboard, EveryFrameKeepsTheRules) {
    for (const Variant& variant : {Variants[0], Variants[1]}) {
        SCOPED_TRACE(variant.name);
        MatchDriver driver(4, variant.options, PlayedBy::Keyboard);
        MatchWatch watch(variant.options);
        ASSERT_TRUE(PlayOneMatch(driver, watch, 600000)) << "the match did not end";
        EXPECT_GT(watch.RefusedClicks(), 0);
        EXPECT_GT(watch.Unmarks(), 0);
    }
}

INSTANTIATE_TEST_SUITE_P(Variants, WholeMatch,
                         testing::Combine(testing::Range(0, 6), testing::Values(1u, 2u, 3u)),
                         [](const auto& info) {
                             return std::string(Variants[std::get<0>(info.param)].name) + "Seed" +
                                    std::to_string(std::get<1>(info.param));
                         });

} // namespace
