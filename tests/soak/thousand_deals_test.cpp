#include "support/match_checks.h"
#include "support/match_driver.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Every rule variant with every deck, each deck on its own table.
struct Table {
    const char* deck;
    const char* screenMode;
};
const Table Tables[] = {
    {"Royal", "800x600"}, {"Roya2", "800x600"}, {"Roya3", "800x600"}, {"Alten", ""}};

struct Rules {
    const char* name;
    bool partnership;
    bool koupes;
    bool jackOfDiamonds;
    bool slower;
};
const Rules Variants[] = {{"Standard", false, false, false, false},
                          {"Partnership", true, false, false, true},
                          {"Koupes", false, true, true, false},
                          {"JackOfDiamonds", true, false, true, false}};

constexpr int DealsWanted = 1000;

// A thousand deals, spread over every variant and deck, with the rules checked after every
// frame: one card in one place, legal plays, points that add up, pauses, the match ends.
TEST(Soak, AThousandDealsKeepEveryRuleInEveryFrame) {
    constexpr int Combinations = std::size(Tables) * std::size(Variants);
    constexpr int DealsEach = (DealsWanted + Combinations - 1) / Combinations;
    int dealsPlayed = 0;
    uint32_t seed = 1000;
    for (const Table& table : Tables) {
        for (const Rules& rules : Variants) {
            GameOptions options{.Partnership = rules.partnership,
                                .Koupes = rules.koupes,
                                .JackOfDiamonds = rules.jackOfDiamonds,
                                .SlowerCardSpeed = rules.slower,
                                .ScreenModeName = table.screenMode,
                                .DeckFolder = table.deck};
            SCOPED_TRACE(std::string(rules.name) + " with " + table.deck);
            // A match seldom lasts a whole run of deals: a new driver (and seed) for each.
            int deals = 0;
            int problemsReported = 0;
            while (deals < DealsEach) {
                MatchDriver driver(seed++, options);
                MatchWatch watch(options);
                const long maxFrames = 2'000'000;
                long frame = 0;
                for (; frame < maxFrames && deals + watch.DealsScored() < DealsEach &&
                       watch.MatchesEnded() == 0;
                     ++frame) {
                    driver.Frame();
                    const std::string problems = watch.AfterFrame(driver.Last());
                    if (!problems.empty() && problemsReported++ < 5)
                        ADD_FAILURE()
                            << "frame " << frame << " (" << G.GamePhase << "): " << problems;
                }
                ASSERT_LT(frame, maxFrames) << "the game stopped making progress";
                ASSERT_GT(watch.DealsScored(), 0);
                deals += watch.DealsScored();
            }
            dealsPlayed += deals;
        }
    }
    EXPECT_GE(dealsPlayed, DealsWanted);
}

} // namespace
