// The X server going away under the game (it crashed, the session ended) at every stage of a
// run: the game ends with status 1, never by an abort, with no sanitizer report and no tree left.

#include "program_fixture.h"

#include <chrono>
#include <filesystem>
#include <ostream>
#include <random>
#include <sys/wait.h>
#include <thread>

namespace {

enum class Moment {
    InTheDialog,          // before anything is unpacked
    WhileTheTreeIsUp,     // unpacking and loading
    WhileTheTwinsAreMade, // the first frames, while the sharp pictures' threads run
    AtTheTable,           // the game waits for the player
};

struct XCase {
    const char* Name;
    Moment When;
};

void PrintTo(const XCase& c, std::ostream* os) {
    *os << c.Name;
}

class XServerFaultsAt : public ProgramTest, public ::testing::WithParamInterface<XCase> {};

TEST_P(XServerFaultsAt, TheGameEndsWithStatusOneAndLeavesNothingBehind) {
    const XCase& c = GetParam();
    // A screen big enough for the sharp pictures, with their archive beside the game's.
    X = std::make_unique<XSession>(1920, 1080);
    ASSERT_TRUE(X->Ready()) << X->Error();
    InstallGame();
    std::filesystem::copy_file(
        std::filesystem::path(HEARTS_ARCHIVE).replace_filename("res044hd.pak"),
        GameDir + "/res044hd.pak");
    // Each moment three times, at seeded delays: the twins are made for well under a second.
    std::mt19937 pick(20261219);
    std::uniform_int_distribution<int> delayMs(0,
                                               c.When == Moment::WhileTheTwinsAreMade ? 150 : 40);
    for (int round = 0; round < 3; ++round) {
        const int delay = delayMs(pick);
        SCOPED_TRACE("X killed " + std::to_string(delay) + " ms into the moment, round " +
                     std::to_string(round));
        if (!X->Ready()) X = std::make_unique<XSession>(1920, 1080);
        ASSERT_TRUE(X->Ready()) << X->Error();
        std::unique_ptr<GameProcess> game;
        if (c.When == Moment::WhileTheTreeIsUp) {
            game = StartWithTheTreeUp();
            ASSERT_NE(game, nullptr);
        } else {
            game = Launch(Environment());
            ASSERT_TRUE(X->WaitForWindow("Hearts", 60)) << game->Output();
            if (c.When != Moment::InTheDialog) PassTheDialog(*game);
        }
        if (c.When == Moment::WhileTheTwinsAreMade) WaitForTheTable(*game);
        if (c.When == Moment::AtTheTable) {
            WaitForTheTable(*game);
            ASSERT_TRUE(game->WaitForOutput("the player's turn", 60)) << game->Output();
            std::this_thread::sleep_for(std::chrono::seconds(2));
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(delay));
        ASSERT_TRUE(game->Running()) << game->Ending() << "\n" << game->Output();
        X->KillServer();
        ASSERT_TRUE(game->WaitForExit(60)) << "the program did not end";
        EXPECT_TRUE(WIFEXITED(game->Status()) && WEXITSTATUS(game->Status()) == 1)
            << game->Ending() << "\n"
            << game->Output();
        if (c.When == Moment::WhileTheTwinsAreMade || c.When == Moment::AtTheTable) {
            EXPECT_NE(game->Output().find("The connection to the X server was lost"),
                      std::string::npos)
                << game->Output();
        }
        ExpectCleanEnd(*game);
    }
}

INSTANTIATE_TEST_SUITE_P(Moments, XServerFaultsAt,
                         ::testing::Values(XCase{"InTheDialog", Moment::InTheDialog},
                                           XCase{"WhileTheTreeIsUp", Moment::WhileTheTreeIsUp},
                                           XCase{"WhileTheTwinsAreMade",
                                                 Moment::WhileTheTwinsAreMade},
                                           XCase{"AtTheTable", Moment::AtTheTable}),
                         [](const auto& info) { return std::string(info.param.Name); });

} // namespace
