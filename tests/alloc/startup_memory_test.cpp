// Memory that runs out while the game starts is one more start-up failure: the message, exit
// code 1 and nothing left in $TMPDIR, wherever in the unpacking and loading it happens.

#include "allocation_count.h"

#include "support/headless_start.h"
#include "support/private_tmpdir.h"

#include "engine/game_main.h"
#include "platform/shutdown.h"
#include "support/shutdown_record.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// What the options dialog leaves before the unpacking.
void PrepareTheStart() {
    PrepareHeadlessGame({}, HEARTS_APP_DIR);
}

TEST(StartUpMemory, RunningOutAnywhereInTheStartUpIsReportedAndLeavesNothing) {
    PrivateTmpDir tmp;
    ASSERT_TRUE(tmp.Make("hearts-memory-test"));
    SetShutdownReporter([](const std::string& message) {
        if (!message.empty()) ADD_FAILURE() << message;
    });
    PrepareTheStart();
    const long before = AllocationCount::NewCalls();
    std::string error;
    ASSERT_TRUE(UnpackAndStartUp(error)) << error;
    const long startUpCalls = AllocationCount::NewCalls() - before;
    EndHeadlessGame(false);
    ASSERT_GT(startUpCalls, 1000);

    // The real ending, in a child: no reporter, ShutdownDX shows the message and exits.
    for (const double share : {0.0, 0.01, 0.1, 0.25, 0.4, 0.55, 0.7, 0.85, 0.95}) {
        const long failing = static_cast<long>(share * static_cast<double>(startUpCalls)) + 1;
        SCOPED_TRACE("operator new call " + std::to_string(failing) + " of " +
                     std::to_string(startUpCalls) + " fails");
        EXPECT_EXIT(
            {
                PrepareTheStart();
                AllocationCount::FailNewCall(AllocationCount::NewCalls() + failing);
                StartGame();
                std::exit(5);
            },
            ::testing::ExitedWithCode(1), "Error Number: 7\r?\nOut of memory");
        EXPECT_EQ(tmp.Entries(), std::vector<std::string>{}) << "a tree is left";
    }
    StopRecordingShutdowns();
    tmp.Release();
}

} // namespace
