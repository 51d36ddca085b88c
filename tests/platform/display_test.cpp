// Opening the display, presenting scaled with bars, window events, and the input devices on it.
// The window system is driven through SDL itself: events pushed, the window resized, the
// presented picture read back from the window.

#include "platform_fixture.h"

#include "platform/blit.h"
#include "platform/display.h"
#include "platform/display_state.h"
#include "platform/input.h"
#include "platform/shutdown.h"
#include "platform/surfaces.h"
#include "platform/window/display_window.h"
#include "platform/window/screen_mapping.h"
#include "support/shutdown_record.h"

#include <SDL.h>

#include <cstdlib>
#include <cstring>

namespace {
// Looks the window up by its ID on every call, so no pointer is kept across a shutdown or a
// reopening. SDL returns null for an ID it does not know, so callers need an open display.
SDL_Window* GameWindow() {
    return SDL_GetWindowFromID(DisplayWindowId());
}

// The presented window pixel at (x, y), as 8-bit red, green, blue.
SDL_Color PresentedPixel(int x, int y) {
    // The surface belongs to the window and a resize makes it invalid, so it is fetched for each
    // probe and never freed here.
    SDL_Surface* shown = SDL_GetWindowSurface(GameWindow());
    Uint32 pixel = 0;
    // Rows are pitch bytes apart, which can be more than width times pixel size. Only
    // BytesPerPixel bytes are copied, into a zeroed value, so a narrower format leaves no stray
    // bits.
    std::memcpy(&pixel,
                static_cast<const Uint8*>(shown->pixels) + y * shown->pitch +
                    x * shown->format->BytesPerPixel,
                shown->format->BytesPerPixel);
    SDL_Color c{};
    SDL_GetRGB(pixel, shown->format, &c.r, &c.g, &c.b);
    return c;
}
} // namespace

TEST_F(DisplayTest, OpensWindowedOnABlackBackBufferOfTheScreenSize) {
    // A display is already open when the body starts. It is closed first so that DirectX opens one
    // from a blank state, and the messages are cleared so that the check below sees only what the
    // opening reports.
    ShutdownMessageOf([] { ShutdownDX(""); });
    ShutdownMessages.clear();
    DX = DisplayState{};
    DX.ScreenWidth = 1024;
    DX.ScreenHeight = 768;
    DirectX(false, false);
    // An assertion that ends the test, because the lines below read the back buffer, which is null
    // while no display is open.
    ASSERT_TRUE(ShutdownMessages.empty());
    EXPECT_EQ(SurfaceWidth(BackBuffer()), 1024);
    EXPECT_EQ(SurfaceHeight(BackBuffer()), 768);
    // Compares all 786432 pixels; 0 is black in the 16-bit format.
    EXPECT_EQ(PixelsOf(BackBuffer()), std::vector<uint16_t>(1024 * 768, 0));
    EXPECT_TRUE(DX.WindowedDisplay);
    EXPECT_TRUE(DX.SystemCursorShown);
    EXPECT_EQ(DX.ScreenRect.right, 1024);
    EXPECT_EQ(DX.ScreenRect.bottom, 768);
    EXPECT_TRUE(DisplayReady());
    ResetBlitClip();
    EXPECT_EQ(DX.BlitClip.right, 1024);
    EXPECT_EQ(DX.BlitClip.bottom, 768);
}

TEST_F(DisplayTest, FullScreenTakesTheDesktopAsItIs) {
    ShutdownMessageOf([] { ShutdownDX(""); });
    ShutdownMessages.clear();
    DX = DisplayState{};
    DX.ScreenWidth = 800;
    DX.ScreenHeight = 600;
    // The first argument asks for full screen: with false, in the test above, WindowedDisplay came
    // out true.
    DirectX(true, false);
    ASSERT_TRUE(ShutdownMessages.empty());
    EXPECT_FALSE(DX.WindowedDisplay);
    int w = 0, h = 0;
    SDL_GetWindowSize(GameWindow(), &w, &h);
    SDL_DisplayMode desktop;
    // The mode is filled in only when the call succeeds, so a failure must stop the test before
    // desktop is read.
    ASSERT_EQ(SDL_GetDesktopDisplayMode(0, &desktop), 0);
    EXPECT_EQ(w, desktop.w);
    EXPECT_EQ(h, desktop.h);
    // The expected bars come from LetterboxRect itself. This checks that the display applies it to
    // the window's real size, not that its arithmetic is right.
    const DxRect want = LetterboxRect(w, h, 800, 600);
    EXPECT_EQ(DX.WindowClientRect.left, want.left);
    EXPECT_EQ(DX.WindowClientRect.right, want.right);
    // The pointer starts in the middle of the table.
    GiveMeInput();
    // GiveMeInput has to come first: without it Mouse ends in the "Input is not set up" error. The
    // position and the bounds are in table pixels, so they stay 400, 300 and 800, 600 whatever the
    // desktop's size.
    Mouse();
    EXPECT_EQ(DX.MouseX, 400);
    EXPECT_EQ(DX.MouseY, 300);
    EXPECT_EQ(DX.MouseBounds.right, 800);
    EXPECT_EQ(DX.MouseBounds.bottom, 600);
}

// Alt+Enter to full screen and back gives the window the size the player had made it, not the
// table's; a window never made full screen opens at the table's size.
TEST_F(DisplayTest, BackFromFullScreenTheWindowHasItsOwnSizeAgain) {
    int w = 0, h = 0;
    SDL_GetWindowSize(GameWindow(), &w, &h);
    EXPECT_EQ(w, 800);
    EXPECT_EQ(h, 600);
    // One size larger than the table and one smaller. The second pass starts from the window the
    // first one left, so it also shows that a remembered 1000 by 700 gives way to 640 by 480.
    for (const auto& [width, height] : {std::pair{1000, 700}, {640, 480}}) {
        SDL_SetWindowSize(GameWindow(), width, height);
        // Lets the display handle the resize before the switch to full screen, so that the
        // player's size is the one to come back to.
        PumpDisplayEvents();
        ToggleFullScreen();
        ASSERT_FALSE(DX.WindowedDisplay);
        ToggleFullScreen();
        ASSERT_TRUE(DX.WindowedDisplay);
        SDL_GetWindowSize(GameWindow(), &w, &h);
        EXPECT_EQ(w, width);
        EXPECT_EQ(h, height);
        const DxRect want = LetterboxRect(width, height, 800, 600);
        EXPECT_EQ(DX.WindowClientRect.left, want.left);
        EXPECT_EQ(DX.WindowClientRect.right, want.right);
    }
}

TEST_F(DisplayTest, PresentScalesIntoTheWindowWithBlackBars) {
    SDL_SetWindowSize(GameWindow(), 1000, 600);
    PumpDisplayEvents();
    // The scale is the smaller of 1000/800 and 600/600, so 1. The table stays 800 wide and the 200
    // pixels left over are split into 100 on each side.
    EXPECT_EQ(DX.WindowClientRect.left, 100);
    EXPECT_EQ(DX.WindowClientRect.right, 900);

    // The empty rectangle stands for the whole surface. White goes first, since filling it after
    // the red would cover the left half.
    FillSurfaceRect(BackBuffer(), {}, Rgb565(255, 255, 255));
    FillSurfaceRect(BackBuffer(), {0, 0, 400, 600}, Rgb565(255, 0, 0));
    PresentFrame();
    ASSERT_NE(SDL_GetRenderer(GameWindow()), nullptr);
    // Probe positions are window pixels. With the bar of 100 and scale 1, window x 200 is table x
    // 100 (red), 700 is 600 (white) and 101 is 1 (red).
    const struct {
        int X, Y;
        Uint8 R, G, B;
    } probes[] = {
        {50, 300, 0, 0, 0},        // left bar
        {950, 300, 0, 0, 0},       // right bar
        {200, 300, 255, 0, 0},     // left half of the table
        {700, 300, 255, 255, 255}, // right half
        {101, 1, 255, 0, 0},       // just inside the top-left corner
    };
    for (const auto& p : probes) {
        const SDL_Color c = PresentedPixel(p.X, p.Y);
        // The tolerance of 8 leaves room for rounding, as red and blue have only 5 bits each in
        // the back buffer.
        EXPECT_NEAR(c.r, p.R, 8) << p.X << "," << p.Y;
        EXPECT_NEAR(c.g, p.G, 8) << p.X << "," << p.Y;
        EXPECT_NEAR(c.b, p.B, 8) << p.X << "," << p.Y;
    }
}

TEST_F(DisplayTest, WholeNumberScaleKeepsEveryPixelSharp) {
    // Exactly twice the 800 by 600 table, so there are no bars and each table pixel covers a 2 by
    // 2 block.
    SDL_SetWindowSize(GameWindow(), 1600, 1200);
    PumpDisplayEvents();
    // Black and white columns one pixel wide: any smoothing between neighbours would show up as
    // grey.
    for (int x = 0; x < 800; ++x)
        FillSurfaceRect(BackBuffer(), {x, 0, x + 1, 600},
                        x % 2 ? Rgb565(255, 255, 255) : Rgb565(0, 0, 0));
    PresentFrame();
    // The odd step lands on both halves of the doubled columns and on both colours: x 37 is column
    // 18, black, and x 111 is column 55, white. Window row 601 is the second row of table row 300.
    for (int x = 0; x < 1600; x += 37) {
        const SDL_Color c = PresentedPixel(x, 601);
        EXPECT_EQ(c.g, (x / 2) % 2 ? 255 : 0) << x; // no blend of neighbouring columns
    }
}

TEST_F(DisplayTest, PointerFollowsTheScaledWindow) {
    SDL_SetWindowSize(GameWindow(), 1600, 1200);
    PumpDisplayEvents();
    // The offset is set before the pointer is read, to show that the two do not mix: MouseX is
    // still 400 and the offset still 23 afterwards.
    SetWindowOffset(23, 0);
    GiveMeInput();
    KeyBoard();
    Mouse();
    // Window pixels, at scale 2: 801 / 2 and 601 / 2 round down to 400 and 300.
    SDL_WarpMouseInWindow(GameWindow(), 801, 601);
    ReadMouse();
    EXPECT_EQ(DX.MouseX, 400);
    EXPECT_EQ(DX.MouseY, 300);
    EXPECT_EQ(DX.WindowOffsetX, 23);
}

TEST_F(DisplayTest, ClosingTheWindowIsSeenByTheGame) {
    // A close can arrive as a quit event or as a close event of the window itself, and both must
    // set the same flag. The flag is cleared on each pass so that the first cannot answer for the
    // second.
    for (const bool asQuit : {false, true}) {
        DX.CloseRequested = false;
        SDL_Event e{};
        if (asQuit) {
            e.type = SDL_QUIT;
        } else {
            e.type = SDL_WINDOWEVENT;
            e.window.event = SDL_WINDOWEVENT_CLOSE;
            e.window.windowID = DisplayWindowId();
        }
        ASSERT_EQ(SDL_PushEvent(&e), 1);
        // Pushing only queues the event; the flag may change only when the events are pumped.
        EXPECT_FALSE(DX.CloseRequested);
        PumpDisplayEvents();
        EXPECT_TRUE(DX.CloseRequested) << asQuit;
    }
}

TEST_F(DisplayTest, ReadingTheKeyboardAlsoHandlesTheWindowsEvents) {
    GiveMeInput();
    KeyBoard();
    SDL_Event e{};
    e.type = SDL_QUIT;
    SDL_PushEvent(&e);
    // PumpDisplayEvents is not called here, so the quit can be noticed only by the keyboard read.
    // It must not turn into a press of Escape either.
    ReadKeyboard();
    EXPECT_TRUE(DX.CloseRequested);
    EXPECT_FALSE(KeyDown(KeyEscape));
}

// A press let go before the next read (a quick click, a touchpad's tap, a short key stroke)
// reads as down for that one read.
TEST_F(DisplayTest, APressLetGoBeforeTheReadCountsOnce) {
    GiveMeInput();
    KeyBoard();
    Mouse();
    // Builds a mouse or a key event according to type and ignores the argument that does not
    // apply. ASSERT_EQ returns from the function it stands in, so a failure here ends this push,
    // not the whole test.
    auto push = [](Uint32 type, int button, SDL_Scancode key, Uint8 repeat = 0) {
        SDL_Event e{};
        e.type = type;
        if (type == SDL_MOUSEBUTTONDOWN || type == SDL_MOUSEBUTTONUP) {
            e.button.windowID = DisplayWindowId();
            e.button.button = static_cast<Uint8>(button);
        } else {
            e.key.windowID = DisplayWindowId();
            e.key.keysym.scancode = key;
            e.key.repeat = repeat;
        }
        ASSERT_EQ(SDL_PushEvent(&e), 1);
    };
    // SDL's button numbers differ from the game's: the right button is 3 in SDL and 1 here.
    const struct {
        const char* Name;
        int SdlButton;
        int Button;
    } clicks[] = {{"left", SDL_BUTTON_LEFT, 0}, {"right", SDL_BUTTON_RIGHT, 1}};
    for (const auto& c : clicks) {
        SCOPED_TRACE(c.Name);
        // Pushed events do not change SDL's own record of what is held down, so the press can be
        // found only in the queue.
        push(SDL_MOUSEBUTTONDOWN, c.SdlButton, SDL_SCANCODE_UNKNOWN);
        push(SDL_MOUSEBUTTONUP, c.SdlButton, SDL_SCANCODE_UNKNOWN);
        ReadMouse();
        for (int b = 0; b < 4; ++b)
            EXPECT_EQ(MouseButtonDown(b), b == c.Button) << b;
        // Nothing was pushed since the last read, so the click must be gone after being reported
        // once.
        ReadMouse();
        EXPECT_FALSE(MouseButtonDown(c.Button));
    }
    // The pointer is read again to be drawn; a click that came in just then waits for the
    // next frame's read.
    push(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, SDL_SCANCODE_UNKNOWN);
    push(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, SDL_SCANCODE_UNKNOWN);
    // This read must neither report the click nor use it up: the button is still up after it and
    // down after the next ReadMouse.
    ReadPointerAgain();
    EXPECT_FALSE(MouseButtonDown(0));
    ReadMouse();
    EXPECT_TRUE(MouseButtonDown(0));

    push(SDL_KEYDOWN, 0, SDL_SCANCODE_R);
    push(SDL_KEYUP, 0, SDL_SCANCODE_R);
    ReadKeyboard();
    EXPECT_TRUE(KeyDown(KeyR));
    EXPECT_FALSE(KeyDown(KeyP));
    ReadKeyboard();
    EXPECT_FALSE(KeyDown(KeyR));
    // A held key's repeats are no new presses.
    push(SDL_KEYDOWN, 0, SDL_SCANCODE_R, 1);
    // No key-up was pushed and R was up at the last read, so only the repeat mark keeps this from
    // counting as a press.
    ReadKeyboard();
    EXPECT_FALSE(KeyDown(KeyR));
}

TEST_F(DisplayTest, PauseAndWindowState) {
    EXPECT_FALSE(DX.Paused);
    TogglePause();
    EXPECT_TRUE(DX.Paused);
    TogglePause();
    EXPECT_FALSE(DX.Paused);
    CheckWindowState();
    EXPECT_FALSE(DX.Minimized);
    ShowSystemCursor(false);
    EXPECT_FALSE(DX.SystemCursorShown);
    ShowSystemCursor(true);
    EXPECT_TRUE(DX.SystemCursorShown);
}

TEST_F(DisplayTest, RestoringTheSurfacesKeepsTheDisplayWorking) {
    FillSurfaceRect(BackBuffer(), {}, Rgb565(0, 255, 0));
    // The back buffer is not painted again after this, so the green found below shows that its
    // picture survives the restore.
    RestoreAllSurfaces();
    PresentFrame();
    EXPECT_TRUE(ShutdownMessages.empty());
    EXPECT_NEAR(PresentedPixel(400, 300).g, 255, 8);
}

TEST_F(DisplayTest, ShutdownReleasesEverythingOnce) {
    GiveMeInput();
    KeyBoard();
    Mouse();
    ShowSystemCursor(false);
    // The reporter calls ShutdownDX again while the first shutdown is reporting. The inner call
    // must not report a second time or replace the message, so the list holds "first" alone.
    SetShutdownReporter([this](const std::string& m) {
        ShutdownMessages.push_back(m);
        ShutdownDX("from inside the shutdown"); // ends the one running, with its message
    });
    EXPECT_EQ(ShutdownMessageOf([] { ShutdownDX("first"); }), "first");
    ASSERT_EQ(ShutdownMessages, std::vector<std::string>{"first"});
    EXPECT_EQ(BackBuffer(), nullptr);
    EXPECT_FALSE(DisplayReady());
    // 0 is never a valid SDL window ID.
    EXPECT_EQ(DisplayWindowId(), 0u);
    // The cursor was hidden above, so this shows that the shutdown brings it back.
    EXPECT_TRUE(DX.SystemCursorShown);
    // The devices are closed: reading changes nothing.
    DX.MouseX = 7;
    ReadMouse();
    ReadKeyboard();
    // 7 is a marker: a read that still reached the mouse would overwrite it.
    EXPECT_EQ(DX.MouseX, 7);
    // A second shutdown is harmless.
    EXPECT_EQ(ShutdownMessageOf([] { ShutdownDX("second"); }), "second");
    EXPECT_EQ(ShutdownMessages.back(), "second");
}

TEST(DisplayClosed, EverythingIsHarmlessBeforeTheDisplayOpens) {
    // DX is shared by all the tests, so what an earlier one left in it is cleared. This test uses
    // no fixture, and so no display is opened for it.
    DX = DisplayState{};
    EXPECT_EQ(BackBuffer(), nullptr);
    EXPECT_FALSE(DisplayReady());
    PresentFrame();
    ClearBackBuffer();
    CheckWindowState();
    PumpDisplayEvents();
    RestoreAllSurfaces();
    UpdateWindowRect();
    // A surface can be made without a display; the blit after it then gets a null target, which
    // must be accepted.
    SurfaceHandle s = SolidSurface(2, 2, 1);
    BltClipped(s, BackBuffer(), {}, 0, 0, false);
    ReleaseSurface(s);
    EXPECT_FALSE(DX.CloseRequested);
}

TEST(DisplayFailures, SetUpWithoutWhatItNeedsEndsWithTheErrorBox) {
    std::vector<std::string> messages;
    RecordShutdownsIn(messages);
    struct FailCase {
        const char* Operation;
        // A plain function pointer takes both the game's functions and lambdas that capture
        // nothing.
        void (*Run)();
        std::string Want;
    };
    const FailCase cases[] = {
        {"no screen size", [] { DirectX(true, false); },
         "Error in function DirectX() \r\nError Number: -2147467259\r\nNo screen size was "
         "chosen for the display"},
        {"input without a display", GiveMeInput,
         "Error in function GiveMeInput() \r\nError Number: -2147467259\r\nThe display is not "
         "open"},
        {"keyboard without input", KeyBoard,
         "Error in function KeyBoard() \r\nError Number: -2147467259\r\nInput is not set up"},
        {"mouse without input", Mouse,
         "Error in function Mouse() \r\nError Number: -2147467259\r\nInput is not set up"},
    };
    for (const FailCase& c : cases) {
        SCOPED_TRACE(c.Operation);
        // Each case starts from a blank state, which also gives the first one its missing screen
        // size.
        DX = DisplayState{};
        messages.clear();
        EXPECT_EQ(ShutdownMessageOf(c.Run), c.Want);
        EXPECT_EQ(messages, std::vector<std::string>{c.Want});
    }
    // The recorder was handed the local messages list, so it must stop before the list goes out of
    // scope.
    StopRecordingShutdowns();
}

TEST(DisplayFailuresDeath, NoDisplayGivesAClearMessageAndANonZeroExit) {
    // The threadsafe style runs the test program anew for the child process instead of carrying on
    // from a fork, which matters once a library may have started threads.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The environment changes happen in the child only. The screen size is set so that the opening
    // gets past that check and fails for want of an X server. The text is a regular expression
    // matched against stderr, hence the escaped brackets.
    EXPECT_EXIT(
        {
            setenv("SDL_VIDEODRIVER", "x11", 1);
            unsetenv("DISPLAY");
            unsetenv("WAYLAND_DISPLAY");
            DX.ScreenWidth = 800;
            DX.ScreenHeight = 600;
            DirectX(true, false);
        },
        testing::ExitedWithCode(1),
        "Error in function DirectX\\(\\) \r\nError Number: -2147467259\r\nNo display to open");
}

TEST(ShutdownDeath, EmptyMessageExitsZeroAndAMessageExitsOne) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // An empty pattern matches any output, so only the exit code is checked here.
    EXPECT_EXIT(ShutdownDX(""), testing::ExitedWithCode(0), "");
    EXPECT_EXIT(ShutdownDX("Error in function KeyBoard() \r\nError Number: 1\r\nbroken"),
                testing::ExitedWithCode(1), "Error in function KeyBoard\\(\\) ");
}

TEST(ErrorBox, TextHasTheOperationTheNumberAndTheDescription) {
    EXPECT_EQ(ErrorBoxText("CreateSurfaceFromFile", 53, "File not found"),
              "Error in function CreateSurfaceFromFile() \r\nError Number: 53\r\nFile not found");
    // ErrCallFailed prints as the number seen in the failure texts above. An empty description
    // still leaves the line break after the number.
    EXPECT_EQ(ErrorBoxText("DirectX", ErrCallFailed, ""),
              "Error in function DirectX() \r\nError Number: -2147467259\r\n");
}

TEST_F(DisplayTest, HiddenWindowIsNotReadyUntilItComesBack) {
    SDL_HideWindow(GameWindow());
    // Hiding and showing reach the display as window events, so each needs a pump before
    // DisplayReady can reflect it.
    PumpDisplayEvents();
    EXPECT_FALSE(DisplayReady());
    SDL_ShowWindow(GameWindow());
    PumpDisplayEvents();
    EXPECT_TRUE(DisplayReady());
    RestoreAllSurfaces();
    PresentFrame();
    EXPECT_TRUE(ShutdownMessages.empty());
}
