// The tree must also go when the program is stopped from outside or simply exits. Each case runs
// in a child process (a death test); the parent then looks for anything left in $TMPDIR.

#include "tree_fixture.h"

#include "resources/app_paths.h"
#include "resources/resource_tree.h"

#include <array>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace {

using Tree = std::vector<std::string>;

// Unpacks, or ends the child with code 3; checks the tree is really there (code 4).
void UnpackInChild() {
    std::string error;
    if (!UnpackResources(FakeConverter, error)) _exit(3);
    if (!std::filesystem::exists(ResourceRoot + "res/Sounds/CARD_FLIP.WAV")) _exit(4);
}

bool RaiseTermWhileConverting(const std::string&, const std::string& bmpPath) {
    WriteFile(bmpPath, "half a bitmap");
    raise(SIGTERM);
    return true;
}

class ResourceTreeSignalTest : public ResourceTreeTest {
  protected:
    void SetUp() override {
        ResourceTreeTest::SetUp();
        WriteArchive(BuildPak(GameLikeEntries()));
    }
};

TEST_F(ResourceTreeSignalTest, ASignalAfterTheUnpackingRemovesTheTreeAndStillEndsTheProgram) {
    for (int signal : {SIGTERM, SIGINT, SIGHUP, SIGQUIT}) {
        SCOPED_TRACE(strsignal(signal));
        EXPECT_EXIT(
            {
                UnpackInChild();
                raise(signal);
                _exit(5);
            },
            ::testing::KilledBySignal(signal), "");
        EXPECT_EQ(LeftInTemp(), Tree{});
    }
}

TEST_F(ResourceTreeSignalTest, ASignalInTheMiddleOfTheUnpackingRemovesWhatWasWritten) {
    EXPECT_EXIT(
        {
            std::string error;
            UnpackResources({FakeBitmapSize, RaiseTermWhileConverting}, error);
            _exit(5);
        },
        ::testing::KilledBySignal(SIGTERM), "");
    EXPECT_EQ(LeftInTemp(), Tree{});
}

// The toolkit's threads are started before the tree is made and any of them may take a signal
// meant for the process, most of all while the thread making the tree holds the signals off.
// Whichever thread takes it, the tree goes whole: here a child makes and removes trees over
// and over beside an idle thread of its own, and is stopped at seeded moments.
TEST_F(ResourceTreeSignalTest, ASignalWhileTheTreeIsMadeNeverLeavesAnyOfIt) {
    std::mt19937 pick(20261219);
    std::uniform_int_distribution<int> delayUs(200, 3000);
    for (int round = 0; round < 80; ++round) {
        const int signal = std::array{SIGTERM, SIGINT, SIGHUP, SIGQUIT}[round % 4];
        const pid_t child = fork();
        if (child == 0) {
            std::thread([] {
                for (;;)
                    pause();
            }).detach();
            for (;;) {
                ConverterCalls.clear();
                std::string error;
                if (!UnpackResources(FakeConverter, error)) _exit(3);
                DeleteResourceTree();
            }
        }
        usleep(static_cast<useconds_t>(delayUs(pick)));
        kill(child, signal);
        int status = 0;
        waitpid(child, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == signal)
            << "round " << round << ": status " << status;
        ASSERT_EQ(LeftInTemp(), Tree{}) << "round " << round << ", " << strsignal(signal);
    }
}

TEST_F(ResourceTreeSignalTest, AnOrdinaryExitRemovesTheTree) {
    EXPECT_EXIT(
        {
            UnpackInChild();
            std::exit(0);
        },
        ::testing::ExitedWithCode(0), "");
    EXPECT_EQ(LeftInTemp(), Tree{});
}

// Once the tree is gone a signal is none of our business: whoever handled it before gets it back.
TEST_F(ResourceTreeSignalTest, DeletingTheTreePutsBackTheHandlersFromBefore) {
    struct sigaction own = {};
    own.sa_handler = [](int) {};
    sigemptyset(&own.sa_mask);
    struct sigaction before[4];
    const int signals[4] = {SIGTERM, SIGINT, SIGHUP, SIGQUIT};
    for (int i = 0; i < 4; ++i)
        sigaction(signals[i], &own, &before[i]);

    std::string error;
    ASSERT_TRUE(UnpackResources(FakeConverter, error)) << error;
    for (int signal : signals) {
        struct sigaction now = {};
        sigaction(signal, nullptr, &now);
        EXPECT_NE(now.sa_handler, own.sa_handler) << strsignal(signal);
    }
    DeleteResourceTree();
    for (int i = 0; i < 4; ++i) {
        struct sigaction now = {};
        sigaction(signals[i], nullptr, &now);
        EXPECT_EQ(now.sa_handler, own.sa_handler) << strsignal(signals[i]);
        sigaction(signals[i], &before[i], nullptr);
    }
}

// A program started with a signal ignored (nohup, a job in the background) keeps it ignored: the
// unpacking must not turn a hang-up its parent wanted ignored into the end of the game.
TEST_F(ResourceTreeSignalTest, ASignalIgnoredBeforeStaysIgnored) {
    struct sigaction ignore = {};
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    struct sigaction before = {};
    sigaction(SIGHUP, &ignore, &before);

    std::string error;
    ASSERT_TRUE(UnpackResources(FakeConverter, error)) << error;
    struct sigaction during = {};
    sigaction(SIGHUP, nullptr, &during);
    struct sigaction other = {};
    sigaction(SIGTERM, nullptr, &other);
    EXPECT_EQ(during.sa_handler, SIG_IGN);
    EXPECT_NE(other.sa_handler, SIG_DFL) << "the signals not ignored are still handled";
    raise(SIGHUP);
    EXPECT_EQ(ResourceRoot.empty(), false) << "an ignored hang-up removed the tree";
    DeleteResourceTree();
    struct sigaction after = {};
    sigaction(SIGHUP, nullptr, &after);
    EXPECT_EQ(after.sa_handler, SIG_IGN);
    sigaction(SIGHUP, &before, nullptr);
}

} // namespace
