#include "allocation_count.h"
#include "table_fixture.h"

#include "scene/scene.h"
#include "support/match_driver.h"

namespace {

using FrameAllocationTest = TableTest;

// A match played through: after the first frame, drawing the table (every frame of the standard
// game's first deal: dealing, passing, tricks, gathering) and the score page (every one of the
// match, with its growing history and the result) allocates nothing; nor with the names and
// scores on the table, nor taking the frame's signature.
TEST_F(FrameAllocationTest, DrawingAWholeMatchAllocatesNothingAfterTheFirstFrame) {
    for (const auto& [partnership, tableInfo] : {std::pair{false, false}, std::pair{true, false},
                                                 std::pair{false, true}, std::pair{true, true}}) {
        SCOPED_TRACE(std::string(partnership ? "partnership" : "standard") +
                     (tableInfo ? ", names on the table" : ""));
        MatchDriver driver(7, {.Partnership = partnership});
        G.TableInfo = tableInfo;
        DeriveCardAttributes();
        DrawTable();

        long allocations = 0;
        int scorePageFrames = 0;
        int deals = 0;
        bool matchOver = false;
        for (long frame = 0; frame < 400000 && !(matchOver && G.GamePhase == PhaseNormalPlay);
             ++frame) {
            const bool wasOnScorePage = G.GamePhase == PhaseEndOfMatch;
            driver.Frame();
            const bool onScorePage = G.GamePhase == PhaseEndOfMatch;
            if (onScorePage && !wasOnScorePage) ++deals;
            if (onScorePage) ++scorePageFrames;
            if (G.NewMatchPending) matchOver = true;
            // Later deals, and the partnership game's, draw the table as the standard game's
            // first deal did; what changes from deal to deal is the score page.
            if ((partnership || deals > 0) && !onScorePage) continue;
            DrawBackground();
            SceneSignature signature;
            AllocationCount::Start();
            DrawTable();
            TakeSceneSignature(signature);
            allocations += AllocationCount::Stop();
        }
        EXPECT_TRUE(matchOver);
        EXPECT_GT(deals, 1);
        EXPECT_GT(scorePageFrames, 0);
        EXPECT_EQ(allocations, 0);
    }
}

} // namespace
