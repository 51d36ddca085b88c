/*
 * Plays whole matches under different options and compares the direction of each deal's pass with
 * a table. MatchDriver advances the game one frame at a time, and MatchWatch looks at G after each
 * frame, reports problems and collects the passes it saw. A case runs until two passes of the
 * second match are seen, which shows whether the rotation starts afresh there.
 */
#include "support/match_checks.h"
#include "support/match_driver.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

constexpr PassDirection L = PassDirection::Left;
constexpr PassDirection R = PassDirection::Right;
constexpr PassDirection A = PassDirection::Across;
constexpr PassDirection H = PassDirection::Hold;

struct Case {
    const char* Name;
    GameOptions Options;
    uint32_t Seed;
    // The first deals of a match, in order, and the second match's first two.
    std::vector<PassDirection> FirstMatch;
    std::vector<PassDirection> SecondMatch;
};

const char* NameOf(PassDirection d) {
    switch (d) {
    case PassDirection::Left:
        return "left";
    case PassDirection::Right:
        return "right";
    case PassDirection::Across:
        return "across";
    case PassDirection::Hold:
        return "hold";
    }
    // Reached only by a value outside the four directions.
    return "?";
}

// Plays a match and two deals of the next one with the phase machine alone, watching where every
// deal's passed cards went (who gave which cards, who received them, where they landed).
TEST(RotatingPass, PassesLeftRightAcrossThenHoldsAndStartsAgainWithEachMatch) {
    // The rotation repeats every four deals, so the fifth is left again. Koupes holds on every
    // deal even with RotatePass set, and without RotatePass every pass goes left.
    const Case cases[] = {
        {"rotating", {.RotatePass = true}, 1, {L, R, A, H, L, R}, {L, R}},
        {"rotating, partnership",
         {.Partnership = true, .RotatePass = true},
         2,
         {L, R, A, H, L},
         {L, R}},
        {"rotating, large table",
         {.RotatePass = true, .ScreenModeName = ""},
         3,
         {L, R, A, H, L},
         {L, R}},
        {"rotating, Koupes", {.Koupes = true, .RotatePass = true}, 4, {H, H, H, H}, {H, H}},
        {"always left", {}, 1, {L, L, L, L, L}, {L, L}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        MatchDriver driver(c.Seed, c.Options);
        MatchWatch watch(c.Options);
        int problemsReported = 0;
        auto secondMatchDeals = [&] {
            int n = 0;
            for (const PassSeen& seen : watch.PassesSeen())
                n += seen.Match == 2;
            return n;
        };
        for (long frame = 0; frame < 600000 && secondMatchDeals() < 2; ++frame) {
            driver.Frame();
            const std::string problems = watch.AfterFrame(driver.Last());
            // The count rises only on frames with problems, and after five of them the rest go
            // unreported, so one lasting fault does not flood the output.
            if (!problems.empty() && problemsReported++ < 5)
                ADD_FAILURE() << "frame " << frame << " (" << G.GamePhase << "): " << problems;
        }
        ASSERT_EQ(secondMatchDeals(), 2) << "the second match did not get going";

        std::vector<PassSeen> expected;
        for (size_t i = 0; i < c.FirstMatch.size(); ++i)
            expected.push_back({1, int(i) + 1, c.FirstMatch[i]});
        std::vector<PassSeen> seen;
        // The first match may run longer than its list, so its later deals are dropped. If it ends
        // sooner, the size check below fails.
        for (const PassSeen& s : watch.PassesSeen())
            if ((s.Match == 1 && s.Deal <= int(c.FirstMatch.size())) || s.Match == 2)
                seen.push_back(s);
        for (size_t i = 0; i < c.SecondMatch.size(); ++i)
            expected.push_back({2, int(i) + 1, c.SecondMatch[i]});
        // Must stop the test here, because the loop below uses one index for both lists. In the
        // first case that is 6 + 2 = 8 entries.
        ASSERT_EQ(seen.size(), expected.size());
        for (size_t i = 0; i < seen.size(); ++i)
            EXPECT_EQ(seen[i], expected[i])
                << "match " << seen[i].Match << " deal " << seen[i].Deal << " went "
                << NameOf(seen[i].Direction) << ", not " << NameOf(expected[i].Direction);
    }
}

} // namespace
