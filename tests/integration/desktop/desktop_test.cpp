// The real hearts program on a virtual X server, used as a person uses it: Enter in the options
// dialog, cards clicked on the table, the score page clicked away, Esc. What the person sees is
// checked on the screen's pixels; screenshots of every step are kept in the build folder.

#include "program_run.h"
#include "support/x_session.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <thread>

namespace {

namespace fs = std::filesystem;

// Where the human's hand lies on the 800 x 600 table.
constexpr int TableWidth = 800;
constexpr int TableHeight = 600;
constexpr int HandX = 155;
constexpr int HandY = 420;
constexpr int HandStep = 33;
constexpr int CardWidth = 108;
constexpr int Slots = 13;
// The score page's red heading band and its paper.
constexpr int PageBandX = 400, PageBandY = 20;
constexpr int PaperX = 400, PaperY = 80;

bool IsFrameBlue(Rgb c) {
    return c.b > 200 && c.r < 120 && c.g < 190;
}
// The keyboard's focus frame, along the card's edge, over the blue one where both show.
bool IsFocusYellow(Rgb c) {
    return c.r > 200 && c.g > 150 && c.b < 90;
}
bool IsPageRed(Rgb c) {
    return c.r > 110 && c.g < 60 && c.b < 70;
}
bool IsPaper(Rgb c) {
    return c.r > 220 && c.g > 215 && c.b > 180 && c.b < c.r;
}
// The handwriting on the score page is dark blue; the paper's printed lines are light.
bool IsInk(Rgb c) {
    return c.r + c.g + c.b < 330 && c.b >= c.r;
}

std::string MakeFolder(const std::string& path) {
    fs::create_directories(path);
    chmod(path.c_str(), 0700);
    return path;
}

class Desktop : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(screen_.Ready()) << "no X server (run under xvfb-run)";
        std::string pattern = (fs::temp_directory_path() / "hearts-desktop-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        work_ = pattern;
        tmp_ = MakeFolder(work_ + "/tmp");
        MakeFolder(work_ + "/runtime");
        MakeFolder(SCREENSHOT_DIR);
    }

    void TearDown() override {
        std::error_code ec;
        fs::remove_all(work_, ec);
    }

    // The environment the person's desktop gives the game, with a $TMPDIR of the test's own.
    std::vector<std::string> GameEnvironment() const {
        std::vector<std::string> env = TestEnvironmentWithout(
            {"SDL_VIDEODRIVER", "SDL_AUDIODRIVER", "QT_QPA_PLATFORM", "TMPDIR", "XDG_RUNTIME_DIR",
             "ASAN_OPTIONS", "XDG_CONFIG_HOME", "XDG_STATE_HOME"});
        env.push_back("TMPDIR=" + tmp_);
        // The options and the match the game keeps stay in the test's own folders.
        env.push_back("XDG_CONFIG_HOME=" + work_ + "/config");
        env.push_back("XDG_STATE_HOME=" + work_ + "/state");
        env.push_back("XDG_RUNTIME_DIR=" + work_ + "/runtime");
        // No sound card on the virtual desktop; the game plays silently.
        env.push_back("SDL_AUDIODRIVER=dummy");
        env.push_back(LeakCheckOptions());
        // The game says when the player's first turn has come.
        env.push_back("HEARTS_TRACE_STARTUP=1");
        return env;
    }

    std::vector<std::string> TmpEntries() const {
        std::vector<std::string> names;
        for (const fs::directory_entry& e : fs::directory_iterator(tmp_))
            names.push_back(e.path().filename().string());
        return names;
    }

    void Screenshot(const std::string& name) {
        const std::string path = std::string(SCREENSHOT_DIR) + "/" + name + ".png";
        EXPECT_EQ(RunTool({"import", "-window", "root", path}), 0) << path;
    }

    std::optional<TopWindow> FindWindow(const std::function<bool(const TopWindow&)>& match) {
        for (const TopWindow& w : screen_.Windows())
            if (w.Viewable && w.Name == "Hearts" && match(w)) return w;
        return std::nullopt;
    }

    // The options dialog: smaller than the screen.
    std::optional<TopWindow> Dialog() {
        return FindWindow([&](const TopWindow& w) { return w.Width < 700 && w.Height > 400; });
    }
    // The game's window covers the screen.
    std::optional<TopWindow> Table() {
        return FindWindow([&](const TopWindow& w) { return w.Width >= 1000; });
    }
    // The game in a window of the table's own size; its title shows the pointer and the rate.
    std::optional<TopWindow> WindowedTable() {
        for (const TopWindow& w : screen_.Windows())
            if (w.Viewable && w.Width == TableWidth && w.Height == TableHeight) return w;
        return std::nullopt;
    }

    // Without a window manager nobody hands out the keyboard; the test does what one would.
    void Focus(const TopWindow& w) { RunTool({"xdotool", "windowfocus", std::to_string(w.Id)}); }
    void Key(const std::string& key) { RunTool({"xdotool", "key", key}); }
    // The game reads the keyboard once a frame, as levels: a key is held as a person holds it,
    // here until the game has reacted.
    bool HoldKeyUntil(const std::string& key, const std::function<bool()>& done, double seconds) {
        RunTool({"xdotool", "keydown", key});
        const bool reacted = WaitUntil(done, seconds);
        RunTool({"xdotool", "keyup", key});
        return reacted;
    }

    // Table pixels to screen pixels: the 800 x 600 picture scaled into the window with bars.
    void Map(double x, double y, int& sx, int& sy) const {
        const double scale =
            std::min(double(table_.Width) / TableWidth, double(table_.Height) / TableHeight);
        const double left = table_.X + (table_.Width - TableWidth * scale) / 2;
        const double top = table_.Y + (table_.Height - TableHeight * scale) / 2;
        sx = static_cast<int>(std::lround(left + x * scale));
        sy = static_cast<int>(std::lround(top + y * scale));
    }
    Rgb At(const Snapshot& shot, double x, double y) const {
        int sx = 0, sy = 0;
        Map(x, y, sx, sy);
        return shot.At(sx, sy);
    }
    void Press(double x, double y) {
        int sx = 0, sy = 0;
        Map(x, y, sx, sy);
        RunTool({"xdotool", "mousemove", std::to_string(sx), std::to_string(sy), "mousedown", "1"});
    }
    void Release() { RunTool({"xdotool", "mouseup", "1"}); }
    // A plain click: press and release at once, as a touchpad's tap gives them.
    void Click(double x, double y) {
        int sx = 0, sy = 0;
        Map(x, y, sx, sy);
        RunTool({"xdotool", "mousemove", std::to_string(sx), std::to_string(sy), "click", "1"});
    }

    static int SlotX(int slot) { return HandX + HandStep * slot; }

    // A face-up card at (x, y) of its picture: white in the margin left of the pips.
    bool FaceAt(const Snapshot& shot, double x, double y) const {
        const Rgb c = At(shot, x, y);
        return IsWhite(c) && !IsBaize(c) && !IsBlack(c);
    }
    // All thirteen cards of the human face up in their slots: every strip shows a face (or the
    // keyboard's focus frame over its margin), and so does the right part of the last card,
    // which no other card covers.
    bool HandFaceUp(const Snapshot& shot) const {
        for (int slot = 0; slot < Slots; ++slot)
            if (!FaceAt(shot, SlotX(slot) + 6, HandY + 75) &&
                !IsFocusYellow(At(shot, SlotX(slot) + 6, HandY + 75)))
                return false;
        return FaceAt(shot, SlotX(Slots - 1) + 95, HandY + 75);
    }
    // The last card of every computer hand lies in its slot: the whole deal is on the table.
    bool ComputerHandsDealt(const Snapshot& shot) const {
        const int lastOfStack = 12 * 6 + 54; // the middle of the thirteenth card of a stack
        return !IsBaize(At(shot, 5 + lastOfStack, 295)) &&
               !IsBaize(At(shot, 300 + lastOfStack, 80)) &&
               !IsBaize(At(shot, 620 + lastOfStack, 295));
    }
    // The sheet is up, and the hands around it are hidden.
    bool ScorePageShown(const Snapshot& shot) const {
        return IsPageRed(At(shot, PageBandX, PageBandY)) && IsPaper(At(shot, PaperX, PaperY)) &&
               IsBaize(At(shot, 60, 300));
    }
    int NotBaize(const Snapshot& shot, int left, int top, int right, int bottom) const {
        int count = 0;
        for (int y = top; y < bottom; ++y)
            for (int x = left; x < right; ++x)
                if (!IsBaize(At(shot, x, y))) ++count;
        return count;
    }
    // Dark handwriting pixels on one line of the score sheet.
    int InkOnLine(const Snapshot& shot, int left, int y, int characters) const {
        int ink = 0;
        for (int x = left; x < left + 17 * characters; ++x)
            for (int dy = 2; dy < 25; ++dy)
                if (IsInk(At(shot, x, y + dy))) ++ink;
        return ink;
    }

    // What a card's visible strip shows above the pointer: its corner index. It starts below
    // the card's rounded corner (9 pixels across on the Royal card), where the card before it
    // shows through and would change the strip when that card leaves.
    std::vector<uint32_t> StripPixels(const Snapshot& shot, int slot, int nextSlot) const {
        const int right = nextSlot < 0 ? SlotX(slot) + CardWidth : SlotX(nextSlot);
        int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
        Map(SlotX(slot) + 2, HandY + 10, x0, y0);
        Map(right - 2, HandY + 62, x1, y1);
        std::vector<uint32_t> pixels;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x)
                pixels.push_back(shot.Pixels[static_cast<size_t>(y) * shot.Width + x]);
        return pixels;
    }
    std::vector<std::vector<uint32_t>> Strips(const Snapshot& shot,
                                              const std::vector<int>& slots) const {
        std::vector<std::vector<uint32_t>> strips;
        for (size_t i = 0; i < slots.size(); ++i)
            strips.push_back(StripPixels(shot, slots[i], i + 1 < slots.size() ? slots[i + 1] : -1));
        return strips;
    }
    // The hand at rest: two looks a moment apart that agree.
    std::vector<std::vector<uint32_t>> SettledStrips(const std::vector<int>& slots) {
        std::vector<std::vector<uint32_t>> last = Strips(screen_.Grab(), slots);
        for (int look = 0; look < 100; ++look) {
            std::this_thread::sleep_for(std::chrono::milliseconds(150));
            std::vector<std::vector<uint32_t>> now = Strips(screen_.Grab(), slots);
            if (now == last) return now;
            last = std::move(now);
        }
        return last;
    }

    // Holds the left button on one strip after the other, left to right, until a card leaves
    // the hand (a refused card stays). Answers whether one did in time.
    bool PlayACard(std::vector<int>& slots, double seconds) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (std::chrono::steady_clock::now() < end) {
            for (size_t i = 0; i < slots.size(); ++i) {
                const std::vector<std::vector<uint32_t>> before = SettledStrips(slots);
                const int right = i + 1 < slots.size() ? SlotX(slots[i + 1]) : SlotX(slots[i]) + 60;
                Press((SlotX(slots[i]) + right) / 2.0, HandY + 120);
                WaitUntil([&] { return Strips(screen_.Grab(), slots) != before; }, 0.7, 20);
                Release();
                // A trick flying over the hand changes it for a moment only; and on a slow
                // machine the card may leave only after the button is up.
                const std::vector<std::vector<uint32_t>> after = SettledStrips(slots);
                std::vector<size_t> gone;
                for (size_t s = 0; s < slots.size(); ++s)
                    if (after[s] != before[s]) gone.push_back(s);
                if (gone.size() != 1) continue;
                slots.erase(slots.begin() + static_cast<long>(gone[0]));
                return true;
            }
        }
        return false;
    }

    // The focus frame shows on the card at `index` of the hand.
    bool FocusShownOn(const std::vector<int>& slots, int index) {
        return FocusedSlot() == slots[index];
    }
    // The keyboard's focus frame goes from card to card with Left and Right; `focus` is where
    // it is, as an index into the hand. Each key is pressed once the frame has answered the
    // last, as a person watching it would.
    void MoveFocusTo(const std::vector<int>& slots, int& focus, int index) {
        // Once its card has left, the frame goes to the next one by itself.
        if (!WaitUntil([&] { return FocusShownOn(slots, focus); }, 30)) {
            Screenshot("focus_lost");
            ADD_FAILURE() << "no focus frame on index " << focus << " of " << slots.size();
        }
        while (focus != index) {
            const bool right = focus < index;
            Key(right ? "Right" : "Left");
            focus += right ? 1 : -1;
            EXPECT_TRUE(WaitUntil([&] { return FocusShownOn(slots, focus); }, 10));
        }
    }
    // The slot the focus frame is on, -1 while none shows.
    int FocusedSlot() {
        const Snapshot shot = screen_.Grab();
        // Both on the frame's left band and on its top band, along the card's edge (looked for
        // a few pixels either side, as a card may rest a little off its slot): the gold of a
        // court card's picture is as yellow as the frame, but never in both places.
        auto yellowAcross = [&](double x, double y, double dx, double dy) {
            for (int i = -3; i <= 3; ++i)
                if (IsFocusYellow(At(shot, x + i * dx, y + i * dy))) return true;
            return false;
        };
        for (int slot = 0; slot < Slots; ++slot)
            if (yellowAcross(SlotX(slot) + 1, HandY + 75, 0.5, 0) &&
                yellowAcross(SlotX(slot) + 20, HandY + 1, 0, 0.5))
                return slot;
        return -1;
    }
    // Presses `key` and waits a moment for the frame to leave `from` (a sanitized game on a
    // busy machine may take a while to draw it); where it is then.
    int PressAndFollow(const char* key, int from) {
        Key(key);
        int now = from;
        WaitUntil(
            [&] {
                now = FocusedSlot();
                return now != from;
            },
            2);
        return now;
    }
    // Enter on the framed card, walking the frame from the right end of the hand to the left,
    // over and over, until the deal is scored: a refused card keeps its frame, a played one
    // takes it along. Answers whether the score page came in time.
    bool PlayTheDealByKeyboard(double seconds) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (!ScorePageShown(screen_.Grab())) {
            if (std::chrono::steady_clock::now() > end) return false;
            int at = FocusedSlot();
            if (at < 0) at = PressAndFollow("Right", at);
            // To the right end of the hand: there the frame stays where it is.
            while (at >= 0) {
                const int next = PressAndFollow("Right", at);
                if (next == at || next < 0) break;
                at = next;
            }
            while (at >= 0) {
                if (PressAndFollow("Return", at) != at) break;
                const int left = PressAndFollow("Left", at);
                if (left == at) break;
                at = left;
            }
        }
        return true;
    }

    // Passes the options dialog with Enter; false when no table came (full screen, or in a
    // window of its own size for `windowed`).
    bool StartTheGame(bool windowed = false) {
        auto table = [&] { return windowed ? WindowedTable() : Table(); };
        if (!WaitUntil([&] { return Dialog() && !IsBlack(screen_.Grab().At(512, 384)); }, 90))
            return false;
        Screenshot("01_options_dialog");
        if (!WaitUntil(
                [&] {
                    if (std::optional<TopWindow> dialog = Dialog()) {
                        Focus(*dialog);
                        Key("Return");
                    }
                    return WaitUntil([&] { return table().has_value(); }, 5);
                },
                90))
            return false;
        table_ = *table();
        return true;
    }

    // The deal: thirteen face-up cards where the human's hand lies, and the others dealt.
    bool WaitForTheDeal() {
        return WaitUntil(
            [&] {
                const Snapshot shot = screen_.Grab();
                return HandFaceUp(shot) && ComputerHandsDealt(shot);
            },
            120);
    }

    XSession screen_;
    TopWindow table_;
    std::string work_;
    std::string tmp_;
};

TEST_F(Desktop, APersonPlaysADealSeesTheScoresAndLeaves) {
    GameProcess game({HEARTS_PROGRAM}, GameEnvironment(), work_ + "/game.log");
    ASSERT_TRUE(game.Started());
    // Nobody gives the game's window the keyboard here: it takes it itself.
    ASSERT_TRUE(StartTheGame()) << game.Output();
    EXPECT_FALSE(Dialog()) << "the dialog is gone once the game runs";
    ASSERT_TRUE(WaitForTheDeal()) << game.Output();
    Screenshot("02_dealt");
    EXPECT_TRUE(TmpEntries().empty()) << "the unpacked tree is gone while the game runs";

    // Three cards marked by plain clicks once the player's turn has come: the blue frame shows
    // on the first two, the third passes.
    ASSERT_TRUE(game.WaitForOutput("the player's turn", 60)) << game.Output();
    std::vector<int> slots;
    for (int slot = 0; slot < Slots; ++slot)
        slots.push_back(slot);
    const int marked[] = {1, 6, 12};
    for (int i = 0; i < 2; ++i) {
        Click(SlotX(marked[i]) + 16, HandY + 120);
        EXPECT_TRUE(WaitUntil(
            [&] { return IsFrameBlue(At(screen_.Grab(), SlotX(marked[i]) + 3, HandY + 75)); }, 10))
            << "slot " << marked[i];
    }
    Screenshot("03_two_marked");
    const std::vector<std::vector<uint32_t>> beforePass = SettledStrips(slots);
    Click(SlotX(marked[2]) + 50, HandY + 120);
    EXPECT_TRUE(WaitUntil([&] { return Strips(screen_.Grab(), slots) != beforePass; }, 10));
    // Three cards come back from the right: the hand is whole again.
    ASSERT_TRUE(WaitUntil(
        [&] {
            const Snapshot shot = screen_.Grab();
            return HandFaceUp(shot) && !IsFrameBlue(At(shot, SlotX(1) + 3, HandY + 75));
        },
        60));
    SettledStrips(slots);
    Screenshot("04_passed");

    // Thirteen tricks, the human's card chosen by pressing on the strips left to right.
    for (int trick = 0; trick < Slots; ++trick) {
        SCOPED_TRACE("trick " + std::to_string(trick + 1));
        if (!PlayACard(slots, 120)) {
            Screenshot("05_no_card_played");
            FAIL() << "no card could be played\n" << game.Output();
        }
        if (trick == 0) {
            std::this_thread::sleep_for(std::chrono::milliseconds(300));
            Screenshot("05_first_trick");
        }
    }
    EXPECT_TRUE(slots.empty());

    // The score page: the sheet with the heading, one deal and the totals written on it.
    const bool pageShown = WaitUntil([&] { return ScorePageShown(screen_.Grab()); }, 60);
    Screenshot("06_score_page");
    ASSERT_TRUE(pageShown) << game.Output();
    {
        const Snapshot shot = screen_.Grab();
        EXPECT_GT(InkOnLine(shot, 208, 94, 18), 100) << "the heading";
        EXPECT_GT(InkOnLine(shot, 208, 125, 16), 40) << "the first deal";
        EXPECT_LT(InkOnLine(shot, 208, 156, 16), 10) << "no second deal yet";
        EXPECT_GT(InkOnLine(shot, 208, 438, 16), 40) << "the totals";
        EXPECT_GT(NotBaize(shot, 640, 572, 800, 599), 200) << "the clock stays";
        EXPECT_GT(NotBaize(shot, 5, 572, 200, 599), 200) << "the caption stays";
    }

    // A click anywhere starts the next deal.
    Click(400, 300);
    EXPECT_TRUE(WaitUntil([&] { return !ScorePageShown(screen_.Grab()); }, 20));
    ASSERT_TRUE(WaitForTheDeal()) << game.Output();
    Screenshot("07_next_deal");

    // The second deal by keyboard alone, the pointer left where it is: the first key shows the
    // focus frame on the first card, Enter marks, the third mark passes.
    slots.clear();
    for (int slot = 0; slot < Slots; ++slot)
        slots.push_back(slot);
    Key("Right");
    int focus = 0;
    EXPECT_TRUE(WaitUntil([&] { return FocusShownOn(slots, 0); }, 10)) << "the focus frame";
    // The mark's inner half, which shows also under the focus frame.
    auto markShown = [&](int index) {
        const Snapshot shot = screen_.Grab();
        for (double x = 1.5; x <= 4.5; x += 0.5)
            if (IsFrameBlue(At(shot, SlotX(index) + x, HandY + 75))) return true;
        return false;
    };
    // Enter marks the card once the player's turn has come (a second Enter on a marked card
    // changes nothing).
    EXPECT_TRUE(WaitUntil(
        [&] {
            Key("Return");
            return WaitUntil([&] { return markShown(0); }, 1);
        },
        60));
    MoveFocusTo(slots, focus, 3);
    Key("Return");
    EXPECT_TRUE(WaitUntil([&] { return markShown(3); }, 10));
    MoveFocusTo(slots, focus, 5);
    Screenshot("08_keyboard_focus");
    Key("Return");
    ASSERT_TRUE(WaitUntil(
        [&] {
            const Snapshot shot = screen_.Grab();
            return HandFaceUp(shot) && !IsFrameBlue(At(shot, SlotX(0) + 3, HandY + 75));
        },
        60))
        << "the keyboard's pass";
    // The thirteen tricks, until the score page shows.
    const bool scorePage = PlayTheDealByKeyboard(900);
    Screenshot("09_keyboard_deal_scored");
    ASSERT_TRUE(scorePage);
    Key("Return");
    EXPECT_TRUE(WaitUntil([&] { return !ScorePageShown(screen_.Grab()); }, 20))
        << "Enter leaves the score page";

    // Alt+Enter: the table in a window of its own size, then full screen again, the same.
    ASSERT_TRUE(WaitForTheDeal()) << game.Output();
    for (int slot = 0; slot < Slots; ++slot)
        slots.push_back(slot);
    const std::vector<std::vector<uint32_t>> fullScreen = SettledStrips(slots);
    Key("alt+Return");
    ASSERT_TRUE(WaitUntil([&] { return WindowedTable().has_value(); }, 30)) << "no window";
    table_ = *WindowedTable();
    EXPECT_TRUE(WaitUntil(
        [&] {
            const Snapshot shot = screen_.Grab();
            return HandFaceUp(shot) && ComputerHandsDealt(shot);
        },
        30))
        << "the table in the window";
    Screenshot("10_windowed");
    Key("alt+Return");
    ASSERT_TRUE(WaitUntil([&] { return Table().has_value() && !WindowedTable(); }, 30))
        << "not full screen again";
    table_ = *Table();
    EXPECT_EQ(SettledStrips(slots), fullScreen) << "the hand as it was";
    Screenshot("11_full_screen_again");

    // Esc leaves: exit code 0 and nothing left in $TMPDIR.
    ASSERT_TRUE(HoldKeyUntil(
        "Escape", [&] { return !game.Running(); }, 60))
        << "Esc did not end the game";
    EXPECT_EQ(game.ExitCode(), 0) << game.Output();
    EXPECT_TRUE(TmpEntries().empty());
    EXPECT_FALSE(SanitizerReported(game.Output())) << game.Output();
}

// The game's window takes the keyboard when it appears, without a window manager and without
// the pointer moving: Esc ends the game right away. Started with --window, the table comes in
// a window of its own size.
TEST_F(Desktop, EscRightAfterTheTableAppearsEndsTheGame) {
    GameProcess game({HEARTS_PROGRAM, "--window"}, GameEnvironment(), work_ + "/esc.log");
    ASSERT_TRUE(game.Started());
    ASSERT_TRUE(StartTheGame(true)) << game.Output();
    // Tapped again until the game ends: a tap that comes before the window is on screen goes
    // nowhere, but no other program gives the game the keyboard later.
    ASSERT_TRUE(WaitUntil(
        [&] {
            Key("Escape");
            return !game.Running();
        },
        60))
        << "Esc did not end the game";
    EXPECT_EQ(game.ExitCode(), 0) << game.Output();
    EXPECT_TRUE(TmpEntries().empty());
}

TEST_F(Desktop, ABrokenArchiveIsReportedAndNothingIsLeftBehind) {
    // The program in a folder of its own, beside an archive that is none.
    const std::string folder = work_ + "/program";
    fs::create_directory(folder);
    const std::string program = folder + "/hearts";
    fs::copy_file(HEARTS_PROGRAM, program);
    std::ofstream(folder + "/res044.pak") << "This is not a PAK archive.";

    GameProcess game({program}, GameEnvironment(), work_ + "/broken.log");
    ASSERT_TRUE(game.Started());
    ASSERT_TRUE(WaitUntil([&] { return Dialog() && !IsBlack(screen_.Grab().At(512, 384)); }, 90))
        << game.Output();
    const unsigned long dialogId = Dialog()->Id;
    auto messageBox = [&] {
        return FindWindow([&](const TopWindow& w) { return w.Id != dialogId && w.Width < 1000; });
    };
    ASSERT_TRUE(WaitUntil(
        [&] {
            if (std::optional<TopWindow> dialog = Dialog(); dialog && dialog->Id == dialogId) {
                Focus(*dialog);
                Key("Return");
            }
            return WaitUntil([&] { return messageBox().has_value(); }, 5);
        },
        90))
        << game.Output();
    std::this_thread::sleep_for(std::chrono::milliseconds(500)); // the box's text, for the picture
    Screenshot("08_broken_archive");
    EXPECT_FALSE(Table()) << "no game window for a broken archive";

    Focus(*messageBox());
    Key("Return");
    ASSERT_TRUE(game.WaitForExit(60)) << "the message box did not end the program";
    EXPECT_NE(game.ExitCode(), 0);
    EXPECT_NE(game.Output().find("res044.pak"), std::string::npos) << game.Output();
    EXPECT_FALSE(SanitizerReported(game.Output())) << game.Output();
    EXPECT_TRUE(TmpEntries().empty());
}

TEST_F(Desktop, WithoutADesktopTheGameSaysSoAndEnds) {
    std::vector<std::string> env;
    for (const std::string& entry : GameEnvironment())
        if (entry.rfind("DISPLAY=", 0) != 0 && entry.rfind("WAYLAND_DISPLAY=", 0) != 0)
            env.push_back(entry);
    GameProcess game({HEARTS_PROGRAM}, env, work_ + "/headless.log");
    ASSERT_TRUE(game.Started());
    ASSERT_TRUE(game.WaitForExit(60));
    EXPECT_EQ(game.ExitCode(), 1);
    EXPECT_NE(game.Output().find("DISPLAY"), std::string::npos) << game.Output();
    EXPECT_TRUE(TmpEntries().empty());
}

} // namespace
