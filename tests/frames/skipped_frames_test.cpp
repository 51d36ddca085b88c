// A frame whose scene and pointer are those of the last frame shown is neither drawn nor
// presented. That is right only if such a frame would have looked exactly like the last one:
// checked here on every frame of played deals, and on the game's own frame driver.

#include "support/real_table.h"

#include "engine/game_main.h"
#include "engine/phase_machine.h"
#include "platform/blit.h"
#include "platform/display.h"
#include "platform/display_state.h"
#include "platform/input.h"
#include "platform/surfaces.h"
#include "platform/window/display_window.h"
#include "scene/image_assets.h"
#include "scene/scene.h"

#include <SDL.h>

namespace {

using SkippedFrames = LoadedTable;

struct Shown {
    SceneSignature Scene;
    int PointerX = -1, PointerY = -1;
    std::vector<uint16_t> Pixels;
};

// The picture of a frame as RunFrame draws it, with the pointer where the player holds it.
void DrawFrame(int pointerX, int pointerY) {
    DrawBackdrop();
    DrawTable();
    BltClipped(Images.MousePointer, BackBuffer(), {0, 0, 32, 32}, pointerX - 16, pointerY - 16,
               true);
}

void CheckSkippedFrames(bool tableInfo) {
    for (const TableVariant& variant : {TableVariants[0], TableVariants[1]}) {
        SCOPED_TRACE(variant.Name);
        MatchDriver driver(21, variant.Options);
        G.TableInfo = tableInfo;
        Shown shown;
        Shown now;
        int skipped = 0, skippedWhileTheHumanThinks = 0;
        // The pointer is left where it is: whatever the player's clicks change must show by
        // itself, not because the pointer moved with them.
        const int pointerX = 400, pointerY = 300;
        for (long frame = 0; frame < 200000 && G.HistoryCount < 1; ++frame) {
            driver.Frame();
            TakeSceneSignature(now.Scene);
            now.PointerX = pointerX;
            now.PointerY = pointerY;
            DrawFrame(pointerX, pointerY);
            // The clock turned to the next minute while the frame was drawn: the game would show
            // it with the next frame.
            SceneSignature after;
            TakeSceneSignature(after);
            if (after.ClockMinute != now.Scene.ClockMinute) {
                shown.Scene.ClockMinute = -1;
                continue;
            }
            if (now.Scene == shown.Scene && now.PointerX == shown.PointerX &&
                now.PointerY == shown.PointerY) {
                ++skipped;
                if (G.WaitingForHuman && !AnyCardMoving()) ++skippedWhileTheHumanThinks;
                ASSERT_EQ(FirstDifference(Screen(), shown.Pixels), "")
                    << "frame " << frame << " in " << G.GamePhase << " would have been skipped";
                continue;
            }
            shown.Scene = now.Scene;
            shown.PointerX = now.PointerX;
            shown.PointerY = now.PointerY;
            shown.Pixels = Screen();
        }
        // The pauses after every card and the waits for the player are left undrawn.
        EXPECT_GT(skipped, 52 * 20);
        EXPECT_GT(skippedWhileTheHumanThinks, 0);
    }
}

TEST_F(SkippedFrames, AFrameLeftUndrawnWouldHaveLookedLikeTheLastOneShown) {
    CheckSkippedFrames(false);
}

// The names, scores and notes change with the game and with the clock: a frame is left undrawn
// only when they would look the same as well.
TEST_F(SkippedFrames, WithNamesAndScoresOnTheTableTooAFrameLeftUndrawnWouldLookTheSame) {
    CheckSkippedFrames(true);
}

// The game's own frame driver on the headless display, from the start-up on.
class FrameDriver : public GameFrames {
  protected:
    // Runs frames to the player's first turn, with nothing moving.
    void PlayToThePlayersTurn() {
        for (int frame = 0; frame < 5000 && !(G.WaitingForHuman && !AnyCardMoving()); ++frame)
            RunFrame();
        ASSERT_TRUE(G.WaitingForHuman);
    }

    // Whether RunFrame drew: the back buffer is marked first.
    bool FrameDrawn() {
        constexpr uint16_t Marker = 0x1234;
        FillSurfaceRect(BackBuffer(), {}, Marker);
        RunFrame();
        return ReadPixel(BackBuffer(), 400, 5) != Marker;
    }

    static void MovePointer(int x, int y) {
        SDL_WarpMouseInWindow(SDL_GetWindowFromID(DisplayWindowId()), x, y);
    }
};

TEST_F(FrameDriver, WaitingForThePlayerDrawsOnlyWhenSomethingChanges) {
    PlayToThePlayersTurn();
    MovePointer(300, 300);
    EXPECT_TRUE(FrameDrawn()) << "the pointer moved";
    for (int frame = 0; frame < 30; ++frame)
        ASSERT_FALSE(FrameDrawn()) << "frame " << frame << ": nothing changed";

    MovePointer(301, 300);
    EXPECT_TRUE(FrameDrawn()) << "the pointer moved one pixel";
    EXPECT_FALSE(FrameDrawn());

    // The window system may have thrown away what the window showed.
    for (const Uint8 event : {SDL_WINDOWEVENT_EXPOSED, SDL_WINDOWEVENT_SIZE_CHANGED}) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = event;
        e.window.windowID = DisplayWindowId();
        SDL_PushEvent(&e);
        EXPECT_TRUE(FrameDrawn()) << "window event " << int(event);
        EXPECT_FALSE(FrameDrawn());
    }
}

// The logic goes on in undrawn frames: the R key sorts the hand while the table was idle, and
// the frames of the sorting are drawn.
TEST_F(FrameDriver, TheGameGoesOnInUndrawnFrames) {
    PlayToThePlayersTurn();
    ASSERT_FALSE(FrameDrawn());
    auto* keys = const_cast<Uint8*>(SDL_GetKeyboardState(nullptr));
    keys[SDL_SCANCODE_R] = 1;
    RunFrame();
    keys[SDL_SCANCODE_R] = 0;
    EXPECT_EQ(G.GamePhase, PhaseGatherHand);
    int drawn = 0;
    for (int frame = 0; frame < 500 && G.GamePhase != G.PhaseBeforeReorder; ++frame)
        drawn += FrameDrawn();
    EXPECT_EQ(G.GamePhase, G.PhaseBeforeReorder) << "the hand was gathered and spread again";
    EXPECT_GT(drawn, 10);
    EXPECT_FALSE(FrameDrawn());
}

// The P key holds the game and draws nothing more; with the names on the table, one frame first
// says "Paused", and one more takes it away again.
TEST_F(FrameDriver, PausingWritesPausedOnceWithTheNamesOnTheTable) {
    PlayToThePlayersTurn();
    auto* keys = const_cast<Uint8*>(SDL_GetKeyboardState(nullptr));
    const auto pressP = [&] {
        keys[SDL_SCANCODE_P] = 1;
        const bool drawn = FrameDrawn();
        keys[SDL_SCANCODE_P] = 0;
        return drawn;
    };
    G.TableInfo = true;
    EXPECT_TRUE(FrameDrawn()) << "the names appear";
    EXPECT_FALSE(FrameDrawn());
    EXPECT_TRUE(pressP()) << "Paused is written";
    EXPECT_TRUE(DX.Paused);
    for (int frame = 0; frame < 10; ++frame)
        ASSERT_FALSE(FrameDrawn()) << "paused, frame " << frame;
    EXPECT_TRUE(pressP()) << "Paused goes";
    EXPECT_FALSE(DX.Paused);

    G.TableInfo = false;
    EXPECT_TRUE(FrameDrawn()) << "the names go";
    EXPECT_FALSE(pressP()) << "the plain table draws nothing while paused";
    EXPECT_TRUE(DX.Paused);
    pressP();
}

} // namespace
