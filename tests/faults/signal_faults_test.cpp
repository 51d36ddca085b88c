// Ctrl+C in the terminal and a polite kill, at every stage of a run.

#include "program_fixture.h"

#include <chrono>
#include <csignal>
#include <ostream>
#include <random>
#include <sys/wait.h>
#include <thread>

namespace {

using SignalFaults = ProgramTest;

enum class Moment {
    InTheDialog,      // before anything is unpacked
    WhileTheTreeIsUp, // the resource tree exists: unpacking and loading
    AtTheTable,       // the game runs
};

struct SignalCase {
    const char* Name;
    int Signal;
    Moment When;
};

// Both are requests to stop: the program ends by the signal itself, or in its own orderly way.
// Never by a crash, never with a report of the sanitizers, never leaving the tree behind.
void ExpectEndedOnRequest(GameProcess& game, int signal) {
    const int status = game.Status();
    const bool bySignal = WIFSIGNALED(status) && WTERMSIG(status) == signal;
    const bool orderly = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    EXPECT_TRUE(bySignal || orderly) << game.Ending() << "\n" << game.Output();
}

void PrintTo(const SignalCase& c, std::ostream* os) {
    *os << c.Name;
}

class SignalFaultsAt : public ProgramTest, public ::testing::WithParamInterface<SignalCase> {};

TEST_P(SignalFaultsAt, TheProgramStopsAndLeavesNothingBehind) {
    const SignalCase& c = GetParam();
    InstallGame();
    std::unique_ptr<GameProcess> game;
    if (c.When == Moment::WhileTheTreeIsUp) {
        game = StartWithTheTreeUp();
        ASSERT_NE(game, nullptr);
        ASSERT_EQ(game->Output().find("first frame presented"), std::string::npos)
            << "the start-up was over before the signal";
    } else {
        game = Launch(Environment());
        ASSERT_TRUE(X->WaitForWindow("Hearts", 60)) << game->Output();
        if (c.When == Moment::AtTheTable) {
            PassTheDialog(*game);
            WaitForTheTable(*game);
        }
    }
    ASSERT_TRUE(game->Running()) << game->Ending() << "\n" << game->Output();

    game->Signal(c.Signal);
    ASSERT_TRUE(game->WaitForExit(60)) << "the program did not stop";
    RecordProperty("ending", game->Ending());
    ExpectEndedOnRequest(*game, c.Signal);
    ExpectCleanEnd(*game);
}

INSTANTIATE_TEST_SUITE_P(
    Signals, SignalFaultsAt,
    ::testing::Values(SignalCase{"InterruptInTheDialog", SIGINT, Moment::InTheDialog},
                      SignalCase{"TerminateInTheDialog", SIGTERM, Moment::InTheDialog},
                      SignalCase{"InterruptWhileTheTreeIsUp", SIGINT, Moment::WhileTheTreeIsUp},
                      SignalCase{"TerminateWhileTheTreeIsUp", SIGTERM, Moment::WhileTheTreeIsUp},
                      SignalCase{"QuitWhileTheTreeIsUp", SIGQUIT, Moment::WhileTheTreeIsUp},
                      SignalCase{"InterruptAtTheTable", SIGINT, Moment::AtTheTable},
                      SignalCase{"TerminateAtTheTable", SIGTERM, Moment::AtTheTable}),
    [](const auto& info) { return std::string(info.param.Name); });

// SIGKILL cannot be handled: a start killed while its tree is up leaves the tree. The next start
// removes every tree whose owner is gone, before it makes its own.
TEST_F(SignalFaults, StartsKilledAtAnyMomentLeaveNothingForTheNextStart) {
    InstallGame();
    std::mt19937 pick(20261218);
    std::uniform_int_distribution<int> delayMs(0, 250);
    bool treeLeft = false;
    for (int round = 0; round < 6; ++round) {
        // The first round is killed the moment its tree shows, so that one tree surely stays.
        const int delay = round == 0 ? 0 : delayMs(pick);
        SCOPED_TRACE("killed " + std::to_string(delay) + " ms after the tree showed");
        auto game = StartWithTheTreeUp();
        ASSERT_NE(game, nullptr);
        std::this_thread::sleep_for(std::chrono::milliseconds(delay));
        game->Signal(SIGKILL);
        ASSERT_TRUE(game->WaitForExit(60));
        treeLeft = treeLeft || !TempEntries().empty();
    }
    ASSERT_TRUE(treeLeft) << "no start was killed with its tree up";

    auto game = Launch(Environment());
    PassTheDialog(*game);
    WaitForTheTable(*game);
    EXPECT_EQ(TempEntries(), std::vector<std::string>{}) << "trees of killed starts are left";
    ExpectEscEndsTheGame(*game);
}

} // namespace
