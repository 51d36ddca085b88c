#include "program_fixture.h"

#include <sys/mount.h>
#include <sys/stat.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>

namespace fs = std::filesystem;

namespace {

// Generous limits for a sanitized program on a busy two-core machine; a test that passes waits
// only as long as the program needs.
constexpr double DialogSeconds = 60;
constexpr double TableSeconds = 90;
constexpr double EndSeconds = 60;

using Clock = std::chrono::steady_clock;

void LinkOrCopy(const std::string& from, const std::string& to) {
    std::error_code ec;
    fs::create_hard_link(from, to, ec);
    if (ec) fs::copy_file(from, to, fs::copy_options::overwrite_existing);
}

} // namespace

void ProgramTest::SetUp() {
    std::string pattern = (fs::temp_directory_path() / "hearts-faults-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    WorkDir = pattern;
    GameDir = WorkDir + "/game";
    TempDir = WorkDir + "/tmp";
    for (const std::string& dir : {GameDir, TempDir, WorkDir + "/home", WorkDir + "/runtime"})
        fs::create_directory(dir);
    fs::permissions(WorkDir + "/runtime", fs::perms::owner_all);
    X = std::make_unique<XSession>(1024, 768);
    ASSERT_TRUE(X->Ready()) << X->Error();
}

void ProgramTest::TearDown() {
    X.reset();
    for (const std::string& mount : Mounts)
        umount2(mount.c_str(), MNT_DETACH);
    std::error_code ec;
    fs::permissions(TempDir, fs::perms::owner_all, ec);
    fs::remove_all(WorkDir, ec);
}

void ProgramTest::InstallGameWithoutArchive() {
    // A file from an earlier install may be a link to the build's own: it is replaced, never
    // written through.
    for (const char* name : {"/hearts", "/res044.pak"})
        fs::remove(GameDir + name);
    LinkOrCopy(HEARTS_PROGRAM, GameDir + "/hearts");
}

void ProgramTest::InstallGame() {
    InstallGameWithoutArchive();
    LinkOrCopy(HEARTS_ARCHIVE, GameDir + "/res044.pak");
}

void ProgramTest::InstallGameWithArchive(const std::string& bytes) {
    InstallGameWithoutArchive();
    std::ofstream(GameDir + "/res044.pak", std::ios::binary) << bytes;
}

std::vector<std::string> ProgramTest::Environment(const std::vector<std::string>& changes) const {
    std::vector<std::string> env = {
        "DISPLAY=" + X->Name(),  "HOME=" + WorkDir + "/home",
        "TMPDIR=" + TempDir,     "XDG_RUNTIME_DIR=" + WorkDir + "/runtime",
        "SDL_AUDIODRIVER=dummy", "HEARTS_TRACE_STARTUP=1",
        LeakCheckOptions(),
    };
    for (const char* passed : {"PATH", "ASAN_OPTIONS", "UBSAN_OPTIONS"})
        if (const char* value = std::getenv(passed))
            env.push_back(std::string(passed) + "=" + value);
    for (const std::string& change : changes) {
        const std::string name = change.substr(0, change.find('='));
        std::erase_if(env, [&](const std::string& e) {
            return e.compare(0, name.size() + 1, name + "=") == 0;
        });
        if (change.find('=') != std::string::npos) env.push_back(change);
    }
    return env;
}

std::unique_ptr<GameProcess> ProgramTest::Launch(const std::vector<std::string>& environment,
                                                 const std::vector<std::string>& arguments) {
    // The X server may still show the windows of a program that just ended: a start waits
    // for an empty screen, so that what it finds there is its own.
    EXPECT_TRUE(WaitUntil([&] { return X->ShownWindows().empty(); }, EndSeconds))
        << "the windows of an earlier start stay on screen";
    std::vector<std::string> argv = {GameDir + "/hearts"};
    argv.insert(argv.end(), arguments.begin(), arguments.end());
    // Each start of the test writes its output to a file of its own.
    const std::string log = WorkDir + "/output-" + std::to_string(++Launches) + ".log";
    auto game = std::make_unique<GameProcess>(argv, environment, log);
    EXPECT_TRUE(game->Started());
    return game;
}

void ProgramTest::FocusTheDialog() {
    for (const TopWindow& w : X->ShownWindows())
        if (w.Name == "Hearts") X->XdoTool({"windowfocus", std::to_string(w.Id)});
}

void ProgramTest::PassTheDialog(GameProcess& game) {
    ASSERT_TRUE(X->WaitForWindow("Hearts", DialogSeconds))
        << "no options dialog; the program says:\n"
        << game.Output();
    // The dialog is on screen a moment before it takes keys: it is given the keyboard and Enter
    // is pressed again until the start-up begins.
    ASSERT_TRUE(WaitUntil(
        [&] {
            FocusTheDialog();
            X->TapKey("Return");
            return game.WaitForOutput("start-up begins", 5) || !game.Running();
        },
        DialogSeconds))
        << "Enter did not start the game; the program says:\n"
        << game.Output();
}

std::unique_ptr<GameProcess> ProgramTest::StartWithTheTreeUp() {
    constexpr int Starts = 5;
    for (int start = 0; start < Starts; ++start) {
        auto game = Launch(Environment());
        if (!X->WaitForWindow("Hearts", DialogSeconds)) {
            ADD_FAILURE() << "no options dialog; the program says:\n" << game->Output();
            return nullptr;
        }
        enum class Seen { Nothing, Tree, TableFirst };
        Seen seen = Seen::Nothing;
        bool begun = false;
        const auto deadline = Clock::now() + std::chrono::duration<double>(DialogSeconds);
        // Enter again until the dialog takes it, as PassTheDialog presses it; the key is let go
        // at once, so that the looking starts with the start-up.
        while (seen == Seen::Nothing && !begun && Clock::now() < deadline) {
            FocusTheDialog();
            X->XdoTool({"key", "Return"});
            const auto pressed = Clock::now();
            while (seen == Seen::Nothing) {
                if (!TempEntries().empty() || !game->Running()) {
                    seen = Seen::Tree;
                    break;
                }
                const std::string output = game->Output();
                if (output.find("first frame presented") != std::string::npos) {
                    seen = Seen::TableFirst;
                    break;
                }
                begun = begun || output.find("start-up begins") != std::string::npos;
                const std::chrono::duration<double> waited = Clock::now() - pressed;
                if (waited.count() > (begun ? TableSeconds : 1.0)) break;
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            }
        }
        if (seen == Seen::Tree) return game;
        if (seen == Seen::Nothing) {
            ADD_FAILURE() << "Enter did not start the game; the program says:\n" << game->Output();
            return nullptr;
        }
        // Looked too late: this start goes, and another is made.
        game->Signal(SIGTERM);
        if (!game->WaitForExit(EndSeconds)) {
            ADD_FAILURE() << "a start that was looked at too late did not end";
            return nullptr;
        }
    }
    ADD_FAILURE() << "no start of " << Starts << " was caught with its resource tree up";
    return nullptr;
}

void ProgramTest::WaitForTheTable(GameProcess& game) {
    ASSERT_TRUE(game.WaitForOutput("first frame presented", TableSeconds))
        << "no table; the program says:\n"
        << game.Output();
}

bool ProgramTest::WaitForTheErrorBox(GameProcess& game, const std::string& message,
                                     TopWindow& box) {
    EXPECT_TRUE(game.WaitForOutput(message, TableSeconds))
        << "expected \"" << message << "\"; the program says:\n"
        << game.Output();
    // The box is the only window left: the dialog and the table have gone before it shows.
    const bool shown = WaitUntil(
        [&] {
            for (const TopWindow& w : X->ShownWindows())
                if (w.Name == "Hearts" && w.Width > 1) {
                    box = w;
                    return true;
                }
            return false;
        },
        EndSeconds, 5);
    EXPECT_TRUE(shown) << "no error box; the program says:\n" << game.Output();
    return shown;
}

void ProgramTest::CloseTheErrorBox(GameProcess& game, const std::string& message) {
    TopWindow box;
    ASSERT_TRUE(WaitForTheErrorBox(game, message, box));
    // Without a window manager nobody gives the box the keyboard: the player clicks into it.
    ASSERT_TRUE(X->MovePointer(box.X + box.Width / 2, box.Y + box.Height / 4));
    ASSERT_TRUE(X->XdoTool({"windowfocus", std::to_string(box.Id)}));
    ASSERT_TRUE(X->TapKey("Return"));
}

void ProgramTest::ExpectCleanEnd(GameProcess& game) {
    EXPECT_FALSE(SanitizerReported(game.Output())) << game.Output();
    EXPECT_EQ(TempEntries(), std::vector<std::string>{}) << "a resource tree was left behind";
}

void ProgramTest::ExpectFailureWith(GameProcess& game, const std::string& message) {
    CloseTheErrorBox(game, message);
    ASSERT_TRUE(game.WaitForExit(EndSeconds)) << "the program did not end after its error box";
    EXPECT_TRUE(WIFEXITED(game.Status()) && WEXITSTATUS(game.Status()) == 1)
        << game.Ending() << "\n"
        << game.Output();
    ExpectCleanEnd(game);
}

void ProgramTest::ExpectEscEndsTheGame(GameProcess& game) {
    ASSERT_TRUE(X->TapKey("Escape"));
    ASSERT_TRUE(game.WaitForExit(EndSeconds)) << "Esc did not end the game";
    EXPECT_TRUE(WIFEXITED(game.Status()) && WEXITSTATUS(game.Status()) == 0)
        << game.Ending() << "\n"
        << game.Output();
    ExpectCleanEnd(game);
}

std::vector<std::string> ProgramTest::TempEntries() const {
    std::vector<std::string> names;
    std::error_code ec;
    for (const fs::directory_entry& e : fs::directory_iterator(TempDir, ec))
        names.push_back(e.path().filename().string());
    return names;
}
