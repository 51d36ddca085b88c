// Ctrl+C in the terminal and a polite kill, at every stage of a run.

#include "program_fixture.h"

#include <csignal>
#include <ostream>
#include <sys/wait.h>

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
    auto game = Launch(Environment());
    ASSERT_TRUE(X->WaitForWindow("Hearts", 60)) << game->Output();
    if (c.When != Moment::InTheDialog) PassTheDialog(*game);
    if (c.When == Moment::WhileTheTreeIsUp) {
        ASSERT_TRUE(WaitUntil([&] { return !TempEntries().empty() || !game->Running(); }, 90, 5));
        ASSERT_EQ(game->Output().find("first frame presented"), std::string::npos)
            << "the start-up was over before the signal";
    }
    if (c.When == Moment::AtTheTable) WaitForTheTable(*game);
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
                      SignalCase{"InterruptAtTheTable", SIGINT, Moment::AtTheTable},
                      SignalCase{"TerminateAtTheTable", SIGTERM, Moment::AtTheTable}),
    [](const auto& info) { return std::string(info.param.Name); });

} // namespace
