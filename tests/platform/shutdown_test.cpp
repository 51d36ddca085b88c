// The shutdown's own rules: the registered teardowns run last first and each once, a teardown
// that fails and reports does not start a second shutdown, and the ending shows the first
// message only.

#include "platform_fixture.h"

#include "platform/shutdown.h"
#include "support/shutdown_record.h"

#include <cstdio>
#include <string>
#include <vector>

namespace {
std::vector<std::string> Calls;

void TearDownA() {
    Calls.push_back("A");
}
void TearDownB() {
    Calls.push_back("B");
}
void TearDownC() {
    Calls.push_back("C");
}
// A release that goes wrong and reports it, as the display's would.
void FailingTearDown() {
    Calls.push_back("failing");
    ShutdownDX("the failing teardown's own message");
}

class ShutdownRules : public ::testing::Test {
  protected:
    void SetUp() override {
        RecordShutdownsIn(Messages);
        // Whatever an earlier test left registered goes first.
        ShutdownMessageOf([] { ShutdownDX(""); });
        Messages.clear();
        Calls.clear();
    }
    void TearDown() override { StopRecordingShutdowns(); }

    std::vector<std::string> Messages;
};

TEST_F(ShutdownRules, TeardownsRunLastRegisteredFirstAndEachOnce) {
    AtShutdown(TearDownA);
    AtShutdown(TearDownB);
    AtShutdown(TearDownA); // opened again: keeps its first place
    AtShutdown(TearDownC);
    EXPECT_TRUE(Calls.empty()) << "registering runs nothing";
    EXPECT_EQ(ShutdownMessageOf([] { ShutdownDX("done"); }), "done");
    EXPECT_EQ(Calls, (std::vector<std::string>{"C", "B", "A"}));
    EXPECT_EQ(Messages, std::vector<std::string>{"done"});

    // What ran is released: the next shutdown finds nothing to run until it is opened again.
    EXPECT_EQ(ShutdownMessageOf([] { ShutdownDX(""); }), "");
    EXPECT_EQ(Calls.size(), 3u);
    AtShutdown(TearDownB);
    EXPECT_EQ(ShutdownMessageOf([] { ShutdownDX(""); }), "");
    EXPECT_EQ(Calls, (std::vector<std::string>{"C", "B", "A", "B"}));
}

TEST_F(ShutdownRules, ATeardownThatReportsCarriesOnTheShutdownWithTheFirstMessage) {
    AtShutdown(TearDownA);
    AtShutdown(FailingTearDown);
    AtShutdown(TearDownC);
    EXPECT_EQ(ShutdownMessageOf([] { ShutdownDX("first"); }), "first");
    // The teardowns after the failing one still ran, the failing one once, and the message is
    // the one the shutdown started with, reported once.
    EXPECT_EQ(Calls, (std::vector<std::string>{"C", "failing", "A"}));
    EXPECT_EQ(Messages, std::vector<std::string>{"first"});

    // That shutdown is over: the next one is a shutdown of its own.
    AtShutdown(TearDownB);
    EXPECT_EQ(ShutdownMessageOf([] { ShutdownDX("next"); }), "next");
    EXPECT_EQ(Calls.back(), "B");
    EXPECT_EQ(Messages.back(), "next");
}

// The real ending, in a child: the box (here one that writes to stderr) shows the first message
// once, and a call from the box ends at once with the first message's exit code.
void BoxThatReportsAgain(const std::string& message) {
    std::fprintf(stderr, "box: %s\n", message.c_str());
    ShutdownDX("");
}

TEST(ShutdownEndingDeath, AFailingTeardownAndTheBoxEndWithTheFirstMessageOnce) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            AtShutdown(FailingTearDown);
            SetErrorBox(BoxThatReportsAgain);
            ShutdownDX("first");
        },
        testing::ExitedWithCode(1), "^first\nbox: first\n$");
}

} // namespace
