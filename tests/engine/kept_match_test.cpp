// The match kept in the state folder: a saved match goes on with the same cards, a bad file is
// refused and moved aside, a kill in the middle of a save leaves the old match or the new one,
// and the statistics add up over a match.

#include "engine/match_keeping.h"
#include "engine/phase_machine.h"
#include "resources/player_files.h"
#include "rules/match_statistics.h"
#include "rules/random.h"
#include "rules/saved_match.h"
#include "rules/scoring.h"
#include "support/file_bytes.h"
#include "support/match_driver.h"
#include "support/scratch_folder.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <random>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// The state folder of the test's own: nothing reaches the real home.
class KeptMatchTest : public testing::Test {
  protected:
    void SetUp() override {
        if (const char* old = std::getenv("XDG_STATE_HOME")) oldState_ = old;
        // The scratch folder is a member, so it exists before this runs. The old value has to be
        // read first, because this call overwrites it.
        setenv("XDG_STATE_HOME", scratch_.Path().c_str(), 1);
    }
    void TearDown() override {
        // An empty old value stands for a variable that was not set, so it is removed again rather
        // than set to nothing.
        if (oldState_.empty())
            unsetenv("XDG_STATE_HOME");
        else
            setenv("XDG_STATE_HOME", oldState_.c_str(), 1);
    }
    std::string Folder() const { return scratch_ / "hearts"; }
    std::string MatchFile() const { return scratch_ / "hearts/match"; }

    ScratchFolder scratch_;
    std::string oldState_;
};

// Runs frames until `done` holds; false when it never does.
bool PlayUntil(MatchDriver& driver, const std::function<bool()>& done, long frames = 200000) {
    // The condition is tested before each frame and once more after the last, so a state already
    // reached costs no frame and the effect of the final frame still counts.
    for (long f = 0; f < frames; ++f) {
        if (done()) return true;
        driver.Frame();
    }
    return done();
}

bool DealtAndWaiting() {
    // The count alone is not enough: the phase must have moved on too, so that the hands are read
    // only once the dealing has ended.
    return G.DealtCount == 52 && !InPhase(PhaseDealing);
}

// What two runs of the same deal are compared by. The match id and the history count tell a
// continued match from a new one that happens to look alike.
struct DealtHands {
    std::array<std::array<int, 16>, 4> Cards;
    int StartSeat;
    std::array<int, 4> Totals;
    std::array<std::string, 3> Names;
    int HistoryCount;
    std::string MatchId;

    // The defaulted comparison covers every member, so a field added here is compared without
    // further work.
    bool operator==(const DealtHands&) const = default;
};

DealtHands TakeDealtHands() {
    DealtHands hands;
    // All 16 entries of a hand are copied, so those beyond the 13 dealt cards have to agree as
    // well.
    for (int seat = 0; seat < 4; ++seat)
        hands.Cards[seat] = *HandCardsOfSeat(seat);
    hands.StartSeat = G.StartSeat;
    for (int n = 0; n < 4; ++n)
        hands.Totals[n] = MatchScoreOf(n);
    hands.Names = {G.PlayerName1, G.PlayerName2, G.PlayerName3};
    hands.HistoryCount = G.HistoryCount;
    hands.MatchId = G.MatchId;
    return hands;
}

// One driver plays to the third deal, keeps the text of the saved file and then finishes dealing.
// A second driver continues from that text and has to deal the same hands.
TEST_F(KeptMatchTest, AContinuedMatchDealsTheInterruptedDealAgain) {
    for (const GameOptions& variant :
         {GameOptions{.KeepMatch = true}, GameOptions{.Partnership = true, .KeepMatch = true}}) {
        std::string saved;
        DealtHands uninterrupted;
        {
            // Both drivers work on the same global G, so this one lives in its own block and is
            // gone before the second starts. What is needed later is copied out first.
            MatchDriver driver(11, variant);
            // The third deal's start: the file then holds what it is dealt from.
            ASSERT_TRUE(
                PlayUntil(driver, [] { return G.HistoryCount == 2 && InPhase(PhaseDealing); }));
            saved = ReadFile(MatchFile());
            ASSERT_TRUE(PlayUntil(driver, DealtAndWaiting));
            uninterrupted = TakeDealtHands();
        }
        GameOptions restart = variant;
        restart.Partnership = false; // the saved match brings its own variant
        restart.ContinueMatch = saved;
        // The seed differs from the first driver's 11 on purpose: equal hands can then only come
        // from the random state in the saved text.
        MatchDriver driver(99, restart);
        // The restart options ask for no partnership, so for the second variant this holds only if
        // the saved variant wins over them.
        EXPECT_EQ(G.StandardGame, !variant.Partnership);
        ASSERT_TRUE(PlayUntil(driver, DealtAndWaiting));
        EXPECT_EQ(TakeDealtHands(), uninterrupted);
        EXPECT_EQ(ReadFile(MatchFile()), saved) << "saved again as it was";
    }
}

// A match that is under way, as the game writes it.
SavedMatch GoodMatch() {
    SavedMatch match;
    match.Id = "0123456789abcdef";
    match.Names = {"Mia ", "Jack", "Ed  "};
    // Each total is the sum of its column in the history: 10 + 0, 6 + 13, 5 + 13 and 5 - 26. The
    // tally repeats the first seat's 10 points and counts the -26 as one moon against the person.
    // A change to one of these needs the others changed too.
    match.Totals = {10, 19, 18, -21};
    match.History = {{10, 6, 5, 5}, {0, 13, 13, -26}};
    match.FirstDealDone = true;
    match.StartSeat = 2;
    match.Tally = {.Deals = 2, .Points = 10, .MoonsBy = 0, .MoonsAgainst = 1};
    // The fixed seed gives the same random state on every call, so the text of one call can be
    // searched for the state returned by another.
    Randomize(5);
    match.Random = RandomState();
    return match;
}

// Every word of the generator's state zero, the position in it (the last word) as it is.
std::string ZeroRandomState() {
    const std::string state = RandomState();
    std::string zeros;
    // Each space ends one word, so every word but the last becomes a zero: "7 9 3" would turn into
    // "0 0 3". The number of words stays right, and only their values can be refused.
    for (char c : state)
        if (c == ' ') zeros += "0 ";
    return zeros + state.substr(state.rfind(' ') + 1);
}

std::string Edited(const std::string& from, const std::string& to) {
    std::string text = FormatMatch(GoodMatch());
    const std::size_t at = text.find(from);
    // Without this a pattern that no longer occurs would leave the text good, and the case would
    // fail for a misleading reason. Only the first occurrence is replaced.
    if (at == std::string::npos) throw std::logic_error("no " + from);
    return text.replace(at, from.size(), to);
}

TEST(SavedMatchText, ReadsBackWhatItWrites) {
    const SavedMatch match = GoodMatch();
    SavedMatch back;
    std::string why;
    ASSERT_TRUE(ParseMatch(FormatMatch(match), back, why)) << why;
    EXPECT_EQ(back, match);
    // The edits of the version line in the bad cases rely on this exact heading.
    EXPECT_TRUE(FormatMatch(match).starts_with("hearts-match 1\n"));
}

TEST_F(KeptMatchTest, ABadFileIsRefusedWithItsReasonMovedAsideAndANewMatchStarts) {
    const std::string good = FormatMatch(GoodMatch());
    struct Case {
        const char* shape;
        std::function<void(const std::string&)> make;
        const char* why;
    };
    // The text is captured by value, because the returned function runs later, when the argument
    // is gone.
    const auto text = [](std::string t) { return [t](const std::string& p) { WriteFile(p, t); }; };
    // Some edits break more than one rule, so the expected reason also fixes which is reported.
    // With 53 points in a deal the total no longer fits either, yet the points are named. In the
    // finished match, 15 deals have only five rows left, since a full history is cleared after
    // ten; the total of 126 therefore is not refused as off its history, and the match counts as
    // over.
    const Case cases[] = {
        {"truncated", text(good.substr(0, good.size() / 2)), "it is cut short"},
        {"no end", text(good.substr(0, good.size() - 4)), "it is cut short"},
        {"unknown version", text(Edited("hearts-match 1", "hearts-match 2")),
         "it is of a version this game does not know"},
        {"another file", text("[General]\nx=1\n"), "it is not a saved match"},
        {"total -5000", text(Edited("totals 10", "totals -5000")), "a total is impossible"},
        {"total off its history", text(Edited("totals 10", "totals 12")), "a total is impossible"},
        {"53 points in a deal", text(Edited("history 10 6", "history 53 6")),
         "a deal's points are impossible"},
        {"seat 7", text(Edited("start-seat 2", "start-seat 7")), "its seat is impossible"},
        {"history longer than the match", text(Edited("deals 2", "deals 1")),
         "its history is longer than the match"},
        {"a match that is over",
         text(Edited("totals 10 19 18 -21\ndeals 2\nhistory 10 6 5 5\nhistory 0 13 13 -26",
                     "totals 10 126 18 -21\ndeals 15\nhistory 10 6 5 5\nhistory 0 13 13 -26"
                     "\nhistory 0 0 0 0\nhistory 0 0 0 0\nhistory 0 0 0 0")),
         "it holds a match that is over"},
        {"a name the game never gives", text(Edited("Mia", "Zed")),
         "a name is not one the game gives"},
        {"an unknown variant", text(Edited("variant", "variant hold")), "its variant is unknown"},
        {"a random state of zeros", text(Edited(GoodMatch().Random, ZeroRandomState())),
         "its random state is wrong"},
        {"something after its end", text(good + "more\n"), "something follows its end"},
        {"symbolic link",
         [&](const std::string& p) {
             // The link leads to a perfectly good match, so it can be refused only for being a
             // link. The pipe below has no writer, and an ordinary open for reading would wait on
             // it forever.
             WriteFile(p + ".real", good);
             fs::create_symlink(p + ".real", p);
         },
         "it is a symbolic link"},
        {"named pipe", [](const std::string& p) { mkfifo(p.c_str(), 0600); }, "it is a named pipe"},
        {"folder", [](const std::string& p) { fs::create_directories(p + "/inside"); },
         "it is a folder"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shape);
        // Emptied for each case, or the .bad file of the case before would satisfy the check that
        // this one was moved aside.
        fs::remove_all(Folder());
        fs::create_directories(Folder());
        c.make(MatchFile());
        const SavedMatchLook look = LookForSavedMatch();
        EXPECT_EQ(look.Kind, SavedMatchLook::Refused);
        EXPECT_EQ(look.Why, c.why);
        EXPECT_TRUE(look.Text.empty());
        // symlink_status looks at the entry itself and does not follow a link, so the link case is
        // judged by the link and not by its target.
        EXPECT_FALSE(fs::exists(fs::symlink_status(MatchFile())));
        EXPECT_TRUE(fs::exists(fs::symlink_status(MatchFile() + ".bad")));
        // A new match, saved where the bad one was.
        MatchDriver driver(3, {.KeepMatch = true, .ContinueMatch = look.Text});
        // The driver was given the empty text of the refused look, which starts a new match. No
        // frame has run yet, so the save found below was made at the start.
        EXPECT_EQ(G.HistoryCount, 0);
        EXPECT_NE(G.MatchId, GoodMatch().Id);
        EXPECT_EQ(LookForSavedMatch().Kind, SavedMatchLook::Found);
    }
}

// A forked child saves two valid matches in turn without pause and is killed at a random moment,
// 300 times over. After each kill the file must parse and equal one of the two in full.
TEST_F(KeptMatchTest, AKillDuringASaveLeavesTheOldMatchOrTheNewOne) {
    std::string why;
    ASSERT_TRUE(MakePrivateFolder(Folder(), why)) << why;
    SavedMatch other = GoodMatch();
    other.Id = "fedcba9876543210";
    other.StartSeat = 1;
    // The two versions differ in id and start seat, so a mixture of both would equal neither.
    const std::string versions[2] = {FormatMatch(GoodMatch()), FormatMatch(other)};
    ASSERT_TRUE(WriteFileAtomically(MatchFile(), versions[0], why)) << why;
    // A fixed seed repeats the same delays in each run, though where a kill lands still depends on
    // the machine.
    std::mt19937 moments(20261219);
    int sawEach[2] = {0, 0};
    // The counter hides the system call of the same name, which is why that one is written with a
    // leading ::.
    for (int kill = 0; kill < 300; ++kill) {
        const pid_t writer = fork();
        ASSERT_GE(writer, 0);
        if (writer == 0) {
            std::string error;
            // The child never leaves this loop, so it cannot run on into the rest of the test. It
            // starts with versions[1], the one not in the file at the first kill.
            for (unsigned i = 1;; ++i)
                WriteFileAtomically(MatchFile(), versions[i % 2], error);
        }
        // Every other kill waits for the writer's first save to land, so that the moments fall
        // in later saves too however slow the machine is.
        if (kill % 2 == 1) {
            // If the file already holds versions[1], the writer's first save changes nothing that
            // can be seen, and the wait ends with a later one. The loop is bounded, so a writer
            // that never saves cannot hang the test.
            const std::string before = ReadFile(MatchFile());
            for (int wait = 0; wait < 20000 && ReadFile(MatchFile()) == before; ++wait)
                usleep(100);
        }
        usleep(std::uniform_int_distribution<useconds_t>(0, 1000)(moments));
        ::kill(writer, SIGKILL);
        int status = 0;
        // Waiting for the child makes sure it is gone before the folder is examined; it also
        // leaves no zombie behind for each of the 300 kills.
        waitpid(writer, &status, 0);
        // The next start clears what the killed writer left.
        RemoveStrayTemporaries(Folder());
        EXPECT_EQ(ListTree(Folder()), std::vector<std::string>{"match"}) << "kill " << kill;
        const std::string now = ReadFile(MatchFile());
        SavedMatch back;
        EXPECT_TRUE(ParseMatch(now, back, why)) << "kill " << kill << ": " << why;
        ASSERT_TRUE(now == versions[0] || now == versions[1]) << "kill " << kill;
        // The comparison serves as the index: false counts the first version, true the second.
        ++sawEach[now == versions[1]];
    }
    // The moments fell in different saves, not always at the same point.
    EXPECT_GT(sawEach[0], 0);
    EXPECT_GT(sawEach[1], 0);
}

TEST_F(KeptMatchTest, AFolderThatCannotBeWrittenIsSaidOnceAndThePlayGoesOn) {
    // The state folder's place is taken by a file: nothing can be saved there.
    WriteFile(Folder(), "not a folder");
    // The capture starts before the driver is built, because a match is already saved at its start
    // and the message may come then.
    testing::internal::CaptureStderr();
    MatchDriver driver(5, {.KeepMatch = true});
    // Two finished deals give the game further occasions to save, so a message repeated at each
    // would show.
    ASSERT_TRUE(PlayUntil(driver, [] { return G.HistoryCount == 2; }));
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_NE(said.find("the match cannot be saved"), std::string::npos) << said;
    // The first and the last occurrence are at the same place only if there is exactly one.
    EXPECT_EQ(said.find("cannot be saved"), said.rfind("cannot be saved")) << said;
}

// The test keeps its own count of deals and moons while the match is played, then compares it with
// the record the game wrote to the statistics file.
TEST_F(KeptMatchTest, StatisticsAddUpOverAMatchAndCountItOnce) {
    MatchDriver driver(2, {.KeepMatch = true});
    int deals = 0, moonsBy = 0, moonsAgainst = 0;
    std::string id;
    bool scored = false;
    ASSERT_TRUE(PlayUntil(
        driver,
        [&] {
            const bool onScorePage = InPhase(PhaseEndOfMatch);
            // The score page stays for many frames, so a deal is counted only in the first of
            // them, when the frame before was not on the page.
            if (onScorePage && !scored) {
                ++deals;
                // The scoring marks a moon with minus 26 for the one who shot it.
                moonsBy += G.DealPoints0 == -26;
                for (int n = 1; n < 4; ++n)
                    moonsAgainst += DealPointsOf(n) == -26;
                // The id is taken on the score pages before the last one; once the match is over,
                // G.MatchId is no longer relied on and is set back from this copy below.
                if (!G.NewMatchPending) id = G.MatchId;
            }
            scored = onScorePage;
            return onScorePage && G.NewMatchPending;
        },
        2000000));
    EXPECT_FALSE(fs::exists(MatchFile())) << "a finished match leaves no saved match";
    Statistics statistics;
    std::string why;
    ASSERT_TRUE(ParseStatistics(ReadFile(Folder() + "/statistics"), statistics, why)) << why;
    ASSERT_EQ(statistics.Variants.count("standard"), 1u);
    const VariantRecord& record = statistics.Variants["standard"];
    // After a single match the best and the worst result are both its total.
    const VariantRecord expected{.Played = 1,
                                 .Won = G.MatchResultText == "We Won!" ? 1 : 0,
                                 .Deals = deals,
                                 .Points = G.MatchScore0,
                                 .MoonsBy = moonsBy,
                                 .MoonsAgainst = moonsAgainst,
                                 .Best = G.MatchScore0,
                                 .Worst = G.MatchScore0};
    EXPECT_EQ(record, expected);
    EXPECT_EQ(statistics.LastCounted, id);
    // The same match ending again (continued from a save made before its end) adds nothing.
    G.MatchId = id;
    Statistics again = statistics;
    // The id equals LastCounted, so the call returns false and must leave the record untouched.
    EXPECT_FALSE(CountFinishedMatch(again));
    EXPECT_EQ(again, statistics);
}

TEST(StatisticsText, ReadsBackWhatItWritesAndRefusesTheImpossible) {
    Statistics statistics;
    statistics.LastCounted = "0123456789abcdef";
    // The values stand in the order of the named fields above: 3 played, 1 won, 40 deals, 250
    // points, a moon by and two against, best -4, worst 120. A low total is the better one.
    statistics.Variants["standard"] = {3, 1, 40, 250, 1, 2, -4, 120};
    statistics.Variants["jack-of-diamonds+partnership"] = {1, 1, 9, 60, 0, 0, 60, 60};
    const std::string text = FormatStatistics(statistics);
    Statistics back;
    std::string why;
    ASSERT_TRUE(ParseStatistics(text, back, why)) << why;
    EXPECT_EQ(back, statistics);
    const std::pair<std::string, std::string> bad[] = {
        {"hearts-statistics 1", "hearts-statistics 9"},
        {"variant standard 3 1", "variant standard 3 4"}, // more won than played
        {"variant standard", "variant hold"},
        {"\nend\n", "\n"},
        {"40 250", "40 5000"}, // more points than the deals can give
    };
    for (const auto& [from, to] : bad) {
        std::string edited = text;
        // A pattern that is not in the text makes replace throw, so an outdated case cannot pass
        // unnoticed.
        edited.replace(edited.find(from), from.size(), to);
        EXPECT_FALSE(ParseStatistics(edited, back, why)) << to;
    }
}

} // namespace
