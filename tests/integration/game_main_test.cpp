/*
 * Drives the started game frame by frame and checks what it leaves in the globals G, DX and Images
 * and in the back buffer's pixels. Tests built on the fixture feed it held keys, queued SDL events
 * or a hidden window, and a shutdown reaches them as a thrown ShutdownReported with its message
 * recorded. The pass helpers first play up to the point where the person chooses cards, so that
 * clicks and key strokes have something to act on. The last tests call single functions for the
 * program folder, the pause key and the window caption without starting the game.
 */
#include "game_fixture.h"
#include "generated/deck_table.h"

#include "engine/game_main.h"
#include "engine/human_turn.h"
#include "engine/phase_machine.h"
#include "platform/display.h"
#include "platform/display_state.h"
#include "platform/shutdown.h"
#include "platform/surfaces.h"
#include "platform/window/display_window.h"
#include "resources/app_paths.h"
#include "rules/game_state.h"
#include "scene/image_assets.h"

#include <SDL.h>

#include <cmath>
#include <filesystem>
#include <set>

namespace {

namespace fs = std::filesystem;

// Both reads use the same coordinates, so this holds only while the background lies unscaled from
// the buffer's top left corner.
bool SameAsBackground(int x, int y) {
    return ReadPixel(BackBuffer(), x, y) == ReadPixel(Images.Background, x, y);
}

TEST_F(GameTest, StartingLoadsEverythingDealsAndLeavesNoFilesBehind) {
    StartUp();
    EXPECT_TRUE(TempEntries().empty()) << "the unpacked tree is deleted before the first frame";
    EXPECT_EQ(ResourceRoot, "");

    EXPECT_TRUE(G.Running);
    EXPECT_EQ(G.GamePhase, PhaseDealing);
    EXPECT_EQ(G.MatchLimit, 99);
    // A set drops duplicates, so three entries mean that the three names all differ.
    const std::set<std::string> names{G.PlayerName1, G.PlayerName2, G.PlayerName3};
    EXPECT_EQ(names.size(), 3u);
    EXPECT_EQ(G.CardHeight, DeckTable[0].CardHeight) << "the first deck's cards";
    for (int id = 0; id < 52; ++id)
        EXPECT_NE(Images.CardFaces[id], nullptr) << id;
    EXPECT_EQ(SurfaceWidth(Images.MousePointer), 32);
    EXPECT_FALSE(DX.SystemCursorShown);
    EXPECT_TRUE(SameAsBackground(400, 300)) << "the background is in the back buffer";
}

TEST_F(GameTest, FramesDealTheCardsOntoTheTable) {
    StartUp();
    for (int frame = 0; frame < 40; ++frame)
        RunFrame();
    ASSERT_TRUE(ShutdownMessages.empty());
    EXPECT_GT(G.DealtCount, 1);
    // The seat served first (chosen at random) has its first card in its slot, drawn.
    const CardSprite* first = nullptr;
    // The search takes the first seat in seat order whose slot 0 shows, which need not be the seat
    // that was served first.
    for (int seat = 0; seat < 4 && first == nullptr; ++seat)
        if ((*HandOfSeat(seat))[0].Visible) first = &(*HandOfSeat(seat))[0];
    ASSERT_NE(first, nullptr);
    EXPECT_FALSE(SameAsBackground(first->HomeX + 20, first->HomeY + 40));
}

TEST_F(GameTest, HoldingPPausesOncePressingAgainResumes) {
    StartUp();
    RunFrame();
    // The marker tells a drawn frame from a skipped one: it is painted over the back buffer before
    // the frame, and only a frame that draws the table replaces it at the sampled pixel.
    constexpr uint16_t Marker = 0x1234;
    auto frameDrawn = [&] {
        FillSurfaceRect(BackBuffer(), {}, Marker);
        RunFrame();
        return ReadPixel(BackBuffer(), 400, 5) != Marker;
    };

    HoldKey(SDL_SCANCODE_P, true);
    EXPECT_FALSE(frameDrawn());
    EXPECT_TRUE(DX.Paused);
    const int dealt = G.DealtCount;
    for (int frame = 0; frame < 5; ++frame)
        EXPECT_FALSE(frameDrawn()) << "held P does not toggle again";
    EXPECT_EQ(G.DealtCount, dealt) << "nothing moves while paused";

    // Letting go does not resume. The frame run with the key up matters, because without it the
    // next press would look like the same long hold.
    HoldKey(SDL_SCANCODE_P, false);
    EXPECT_FALSE(frameDrawn());
    HoldKey(SDL_SCANCODE_P, true);
    EXPECT_TRUE(frameDrawn());
    EXPECT_FALSE(DX.Paused);
    // P is still held here, so this second frame shows that the resuming press does not pause
    // again.
    EXPECT_TRUE(frameDrawn());
}

TEST_F(GameTest, EscapeEndsTheGameWithoutAMessage) {
    StartUp();
    RunFrame();
    HoldKey(SDL_SCANCODE_ESCAPE, true);
    EXPECT_THROW(RunFrame(), ShutdownReported);
    EXPECT_EQ(ShutdownMessages, std::vector<std::string>{""});
    EXPECT_EQ(Images.Background, nullptr) << "the pictures are released";
    // The last card face stands for the whole set: ids run from 0 to 51.
    EXPECT_EQ(Images.CardFaces[51], nullptr);
    EXPECT_TRUE(TempEntries().empty());
}

TEST_F(GameTest, ClosingTheWindowEndsTheGameWithoutAMessage) {
    StartUp();
    // A quiet pass first shows that the loop does not end by itself, so the throw further down
    // belongs to the queued quit event.
    MainLoopPass();
    ASSERT_TRUE(ShutdownMessages.empty());
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    // SDL answers 1 when the event was queued and 0 when a filter dropped it; a dropped one would
    // leave the next pass nothing to react to.
    ASSERT_EQ(SDL_PushEvent(&quit), 1);
    EXPECT_THROW(MainLoopPass(), ShutdownReported);
    EXPECT_EQ(ShutdownMessages, std::vector<std::string>{""});
}

// The window toolkit's pump, standing in for the window system: the display comes back after a
// few passes.
int PumpPasses = 0;
// Passes 1 and 2 leave the window hidden, pass 3 shows it, and the wait makes one more, which
// gives the 4 the test expects.
void ShowWindowOnThirdPass() {
    if (++PumpPasses == 3) SDL_ShowWindow(SDL_GetWindowFromID(DisplayWindowId()));
}

TEST_F(GameTest, ALostDisplayIsWaitedForAndItsPicturesComeBackFromMemory) {
    StartUp();
    // The temporary folder is already empty here, so pictures that return later cannot have been
    // read again from unpacked files in it.
    ASSERT_TRUE(TempEntries().empty());
    const uint16_t facePixel = ReadPixel(Images.CardFaces[47], 54, 75);
    const uint16_t backgroundPixel = ReadPixel(Images.Background, 400, 300);

    // The counter outlives a test, so it starts again from 0 for the third pass to be the third of
    // this wait.
    PumpPasses = 0;
    SetMessagePump(ShowWindowOnThirdPass);
    SDL_HideWindow(SDL_GetWindowFromID(DisplayWindowId()));
    // If hiding the window did not count as losing the display, the wait would have nothing to
    // wait for and the checks below would prove nothing.
    ASSERT_FALSE(DisplayReady());
    WaitForDisplay();

    EXPECT_TRUE(DisplayReady());
    EXPECT_EQ(PumpPasses, 4) << "one pass per test while away, and one more";
    EXPECT_TRUE(ShutdownMessages.empty()) << ShutdownMessages.front();
    ASSERT_NE(Images.CardFaces[47], nullptr);
    EXPECT_EQ(ReadPixel(Images.CardFaces[47], 54, 75), facePixel);
    EXPECT_EQ(ReadPixel(Images.Background, 400, 300), backgroundPixel);
}

TEST_F(GameTest, WithoutItsArchiveTheGameSaysSoAndLeavesNothingBehind) {
    const std::string empty = Tmp.Path() + "/program/";
    fs::create_directory(empty);
    AppDir = empty;
    EXPECT_THROW(PlayGame(), ShutdownReported);
    ASSERT_EQ(ShutdownMessages.size(), 1u);
    EXPECT_NE(ShutdownMessages[0].find("res044.pak"), std::string::npos) << ShutdownMessages[0];
    // The one entry left is the folder this test made itself, so the failed start added nothing.
    EXPECT_EQ(TempEntries(), std::vector<std::string>{"program"});
    EXPECT_EQ(BackBuffer(), nullptr) << "no window was opened";
}

// Frames back to back until the person may mark the pass, with nothing moving.
bool RunToThePass() {
    // Pacing stays off after the return, so the tests that call this switch it on again at their
    // end.
    SetFramePacing(false);
    // The limit turns a game that never reaches the pass into a false result, not an endless loop.
    // Waiting for the cards to rest matters because callers aim at card positions.
    for (int frame = 0; frame < 20000; ++frame) {
        if (G.GamePhase == PhaseSelectDiscard && G.WaitingForHuman && G.CurrentSeat == 0 &&
            !AnyCardMoving())
            return true;
        RunFrame();
    }
    return false;
}

// A press and its release, both in SDL's queue before the next frame reads the devices.
void PushPress(Uint32 down, Uint32 up, int button, SDL_Scancode key) {
    // A button other than 0 makes mouse events, 0 makes key events. Only one of the two parts is
    // filled in, since they share the storage of the SDL_Event union. The ASSERT returns from this
    // helper alone, not from the calling test.
    for (Uint32 type : {down, up}) {
        SDL_Event e{};
        e.type = type;
        if (button != 0) {
            e.button.windowID = DisplayWindowId();
            e.button.button = static_cast<Uint8>(button);
        } else {
            e.key.windowID = DisplayWindowId();
            e.key.keysym.scancode = key;
        }
        ASSERT_EQ(SDL_PushEvent(&e), 1);
    }
}
// The event carries no position of its own, so the pointer has to be moved to the target first.
void PushClick() {
    PushPress(SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, SDL_SCANCODE_UNKNOWN);
}
void PushKeyStroke(SDL_Scancode key) {
    PushPress(SDL_KEYDOWN, SDL_KEYUP, 0, key);
}

TEST_F(GameTest, AClickOrAKeyStrokeBetweenTwoFramesActsOnce) {
    StartUp();
    ASSERT_TRUE(RunToThePass());
    // The window shows the table unscaled: window pixels are table pixels.
    const CardSprite& last = G.Hand0[12];
    SDL_WarpMouseInWindow(SDL_GetWindowFromID(DisplayWindowId()),
                          static_cast<int>(last.X) + last.Width / 2,
                          static_cast<int>(last.Y) + last.Height / 2);
    PushClick();
    RunFrame();
    EXPECT_TRUE(G.Hand0[12].Selected);
    // Three more frames without new input give a click that acts on every frame the chance to show
    // itself.
    for (int frame = 0; frame < 3; ++frame)
        RunFrame();
    EXPECT_EQ(CountPassMarks(), 1) << "one click, one mark";

    // The keyboard: the first stroke shows the focus frame on the first card, drawn in its
    // own colour along the card's left edge; Enter marks that card.
    PushKeyStroke(SDL_SCANCODE_RIGHT);
    RunFrame();
    ASSERT_EQ(ShownFocusSlot(), 0);
    const CardSprite& first = G.Hand0[0];
    // Drawn where the card's place rounds to (a flight may leave it a hair off).
    const int left = static_cast<int>(std::lround(first.X));
    const int top = static_cast<int>(std::lround(first.Y));
    const int edgeY = first.Height / 2;
    EXPECT_EQ(ReadPixel(BackBuffer(), left, top + edgeY), ReadPixel(Images.FocusFrame, 0, edgeY));
    // The two frames must differ in colour at this spot, or the check above could not tell the
    // focus from a pass mark.
    EXPECT_NE(ReadPixel(Images.FocusFrame, 0, edgeY), ReadPixel(Images.PassMarkFrame, 0, edgeY));
    PushKeyStroke(SDL_SCANCODE_RETURN);
    RunFrame();
    EXPECT_TRUE(G.Hand0[0].Selected);
    EXPECT_EQ(CountPassMarks(), 2);
    // Both show: the focus along the edge, the pass mark just inside it; past the mark the card
    // is its own picture, so its index reads whole.
    int inside = 0;
    // Magenta565 is the see-through colour, so each loop counts the solid columns from the left
    // edge. With a focus 3 wide and a mark 5 wide, say, columns 0 to 2 show the focus, columns 3
    // and 4 the mark, and column 3 is the one sampled below.
    while (ReadPixel(Images.FocusFrame, inside, edgeY) != Magenta565)
        ++inside;
    int markWidth = 0;
    while (ReadPixel(Images.PassMarkFrame, markWidth, edgeY) != Magenta565)
        ++markWidth;
    ASSERT_LT(inside, markWidth);
    EXPECT_EQ(ReadPixel(BackBuffer(), left, top + edgeY), ReadPixel(Images.FocusFrame, 0, edgeY));
    EXPECT_EQ(ReadPixel(BackBuffer(), left + inside, top + edgeY),
              ReadPixel(Images.PassMarkFrame, inside, edgeY));
    // The mark follows the card's rounded corner, so near the corner it reaches further in
    // than at the edge's middle: there the mark itself shows.
    const SurfaceHandle face = Images.CardFaces[first.Card];
    // The next card covers the first one from its own left edge on, so only the columns before
    // that can be compared.
    const int strip = static_cast<int>(std::lround(G.Hand0[1].X)) - left;
    for (int y = markWidth; y < first.Height / 3; ++y)
        for (int x = markWidth; x < strip; ++x) {
            const uint16_t mark = ReadPixel(Images.PassMarkFrame, x, y);
            const uint16_t seen = mark != Magenta565 ? mark : ReadPixel(face, x, y);
            // An ASSERT stops at the first wrong pixel, where an EXPECT could report every pixel
            // of the strip.
            ASSERT_EQ(ReadPixel(BackBuffer(), left + x, top + y), seen)
                << "the index covered at " << x << "," << y;
        }
    SetFramePacing(true);
}

// The rate is the loop's: frames left undrawn, because nothing changed, count as well.
TEST_F(GameTest, TheFrameRateCountsEveryFrameTheLoopRuns) {
    StartUp();
    ASSERT_TRUE(RunToThePass());
    RunFrame();
    // Clearing the state makes the next frame the starting one, so 11 frames leave a count of 10.
    DX.FrameRateState = {};
    for (int frame = 0; frame < 11; ++frame)
        RunFrame();
    EXPECT_EQ(DX.FrameRateState.FrameCount, 10) << "the first frame starts the count";
    SetFramePacing(true);
}

// Everything after the last slash is cut off, and a bare name without a slash means the current
// folder.
TEST(ProgramFolder, IsTheExecutablesFolderWithOneTrailingSlash) {
    EXPECT_EQ(ProgramFolderOf("/usr/games/hearts"), "/usr/games/");
    EXPECT_EQ(ProgramFolderOf("/opt/hearts/bin/hearts"), "/opt/hearts/bin/");
    EXPECT_EQ(ProgramFolderOf("/hearts"), "/");
    EXPECT_EQ(ProgramFolderOf("hearts"), "./");

    const std::string folder = ProgramFolder();
    ASSERT_FALSE(folder.empty());
    EXPECT_EQ(folder.back(), '/');
    // The running program is the test binary itself, so this check depends on its being called
    // integration_tests.
    EXPECT_TRUE(fs::exists(folder + "integration_tests"));
}

TEST(PauseKey, APressTogglesOnceHoweverLongItIsHeld) {
    // The same key state toggles on one frame and not on the next, so the answer depends on the
    // frames before it. The second frame toggles, the third and fourth are the same hold, the
    // fifth releases, and the sixth toggles again.
    G = GameState{};
    // Key state per frame, and whether that frame toggles the pause.
    const std::pair<bool, bool> frames[] = {{false, false}, {true, true},   {true, false},
                                            {true, false},  {false, false}, {true, true},
                                            {false, false}, {false, false}, {true, true}};
    for (const auto& [down, toggles] : frames)
        EXPECT_EQ(PauseKeyToggles(down), toggles);
}

TEST(WindowCaption, ShowsThePointerAndTheRateWithOneDecimal) {
    struct Case {
        int x, y;
        float fps;
        const char* text;
    };
    // The rate is rounded to one decimal, 59.94 to 59.9, and a rate below one loses its leading
    // zero: 0.5 reads .5. All cases share one caption string, so text appended to the old caption
    // would fail from the second case on.
    const Case cases[] = {{10, 20, 59.94f, "   10   20    Frames per Second =59.9"},
                          {0, 599, 60.0f, "   0   599    Frames per Second =60.0"},
                          {799, 0, 0.0f, "   799   0    Frames per Second =.0"},
                          {5, 5, 0.5f, "   5   5    Frames per Second =.5"}};
    std::string caption;
    for (const Case& c : cases) {
        FormatWindowCaption(c.x, c.y, c.fps, caption);
        EXPECT_EQ(caption, c.text);
    }
}

} // namespace
