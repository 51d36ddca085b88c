// Once the game runs, a frame allocates nothing: neither the game's own code nor SDL under it.
// The game is started as the program starts it, from the real archive, on the headless display.

#include "allocation_count.h"

#include "support/headless_game.h"

#include "engine/frame_logic.h"
#include "engine/game_main.h"
#include "engine/phase_machine.h"
#include "platform/display.h"
#include "platform/frame_recording.h"
#include "platform/input.h"
#include "platform/shutdown.h"
#include "platform/tick_count.h"
#include "platform/window/display_window.h"
#include "rules/game_state.h"
#include "scene/image_assets.h"
#include "scene/mouse_pointer.h"
#include "scene/scene.h"

#include <SDL.h>
#include <gtest/gtest.h>

namespace {

struct StartOptions {
    const char* Name;
    bool FullScreen;
    bool Partnership;
    bool Koupes;
};

class GameAllocations : public HeadlessGame<::testing::TestWithParam<StartOptions>> {
  protected:
    HeadlessSetup Setup() const override {
        const StartOptions& o = GetParam();
        return {.Options = {.Partnership = o.Partnership,
                            .Koupes = o.Koupes,
                            .JackOfDiamonds = o.Koupes},
                .FullScreen = o.FullScreen,
                .StartAtOnce = true,
                .Unpaced = true};
    }
    void SetUp() override {
        AllocationCount::HookSdl();
        HeadlessGame::SetUp();
        Now = 100000;
        DriveTickCount(Now);
    }
    void TearDown() override {
        ReleaseTickCount();
        HeadlessGame::TearDown();
    }

    static Uint8* Keys() { return const_cast<Uint8*>(SDL_GetKeyboardState(nullptr)); }
    static void MovePointer(int x, int y) {
        SDL_WarpMouseInWindow(SDL_GetWindowFromID(DisplayWindowId()), x, y);
    }
    static bool PlayersTurn() {
        return G.WaitingForHuman && G.CurrentSeat == 0 && !G.HumanDone && !AnyCardMoving();
    }

    // One frame of the program, 17 ms after the last one.
    void Frame() {
        Now += 17;
        DriveTickCount(Now);
        RunFrame();
    }

    int32_t Now = 0;
};

// The program's own frames: dealing, the wait for the player with the pointer still and
// moving, the hand sorted with R, the pause taken and left with P.
// In a window, the caption shows the pointer's position and the frame rate: SDL keeps its own
// copy of every new caption, and that is the one allocation a frame may make there.
using FrameDriverAllocations = GameAllocations;

TEST_P(FrameDriverAllocations, TheFrameDriverAllocatesNothing) {
    Frame(); // the first frame may set up what every later frame reuses
    SDL_Window* window = SDL_GetWindowFromID(DisplayWindowId());
    std::string caption = SDL_GetWindowTitle(window);
    long allocations = 0, newCaptions = 0;
    int frames = 0;
    const auto counted = [&](int n) {
        for (int i = 0; i < n; ++i) {
            AllocationCount::Start();
            Frame();
            allocations += AllocationCount::Stop();
            ++frames;
            if (caption != SDL_GetWindowTitle(window)) {
                caption = SDL_GetWindowTitle(window);
                ++newCaptions;
            }
        }
    };
    for (int i = 0; i < 3000 && !PlayersTurn(); ++i)
        counted(1);
    ASSERT_TRUE(PlayersTurn());
    counted(30);
    for (int x = 200; x < 600; x += 7) {
        MovePointer(x, 500 - x / 3);
        counted(1);
    }
    if (G.HandCount0 == 13) {
        Keys()[SDL_SCANCODE_R] = 1;
        counted(1);
        Keys()[SDL_SCANCODE_R] = 0;
        for (int i = 0; i < 500 && G.GamePhase != G.PhaseBeforeReorder; ++i)
            counted(1);
    }
    Keys()[SDL_SCANCODE_P] = 1;
    counted(3);
    Keys()[SDL_SCANCODE_P] = 0;
    counted(3);
    Keys()[SDL_SCANCODE_P] = 1;
    counted(3);
    Keys()[SDL_SCANCODE_P] = 0;
    counted(10);
    EXPECT_EQ(allocations, newCaptions) << "over " << frames << " frames";
    if (GetParam().FullScreen) {
        EXPECT_EQ(newCaptions, 0);
    } else {
        EXPECT_GT(newCaptions, 10) << "the pointer's moves show in the caption";
    }
}

// A person who passes three cards and plays the first legal card from where the last try was.
FrameInput Person() {
    FrameInput input;
    if (G.GamePhase == PhaseEndOfMatch) {
        input.LeftButton = true;
        input.MouseX = 400;
        input.MouseY = 300;
        return input;
    }
    if (!(G.WaitingForHuman && G.CurrentSeat == 0 && !G.HumanDone && !AnyCardMoving()))
        return input;
    static int tried = 0;
    for (int n = 0; n < 13; ++n) {
        const int slot = (tried + n) % 13;
        const CardSprite& card = G.Hand0[slot];
        if (!card.Visible || (G.GamePhase == PhaseSelectDiscard && card.Selected)) continue;
        // The left edge shows whatever lies to its right.
        input.LeftButton = true;
        input.MouseX = static_cast<int>(card.X) + 2;
        input.MouseY = static_cast<int>(card.Y) + 10;
        tried = slot + 1;
        return input;
    }
    return input;
}

// Whole deals with every phase, the score page and the next match, frame by frame as the
// program runs them (the picture recorded, drawn and presented when it changed), once the first
// deal has shown them all.
using MatchAllocations = GameAllocations;

TEST_P(MatchAllocations, WholeMatchesAllocateNothingAfterTheFirstDeal) {
    SceneSignature shown, now;
    long allocations = 0;
    int deals = 0, matches = 0, dealsOfTheNextMatch = 0;
    for (long frame = 0; frame < 400000 && dealsOfTheNextMatch < 1; ++frame) {
        // A match to 30 points, so that its end comes soon; the next match is to 99 again.
        if (deals == 1 && G.MatchLimit == 99 && !G.NewMatchPending) G.MatchLimit = 30;
        Now += 17;
        DriveTickCount(Now);
        const bool scorePage = G.GamePhase == PhaseEndOfMatch;
        const bool matchOver = G.NewMatchPending;
        const FrameInput input = Person();
        const bool counting = deals > 0;
        if (counting) AllocationCount::Start();
        ReactToInput(input);
        PhaseStep();
        TakeSceneSignature(now);
        const bool draw = !(now == shown);
        if (draw) {
            BeginRecordedFrame(BackBuffer(), false);
            DrawBackdrop();
            DrawTable();
        }
        StartHumanChoice();
        if (draw) {
            DrawMouseCursor(Images.MousePointer, 16, 16, 32, 32, true);
            FinishRecordedFrame();
            PresentFrame();
            shown = now;
        }
        if (counting) allocations += AllocationCount::Stop();
        if (scorePage && G.GamePhase != PhaseEndOfMatch) {
            ++deals;
            if (matches > 0) ++dealsOfTheNextMatch;
            if (matchOver) ++matches;
        }
    }
    EXPECT_EQ(matches, 1);
    EXPECT_GE(deals, 3);
    EXPECT_EQ(allocations, 0) << "over " << deals << " deals";
}

const auto OptionName = [](const auto& info) { return std::string(info.param.Name); };

INSTANTIATE_TEST_SUITE_P(Games, FrameDriverAllocations,
                         ::testing::Values(StartOptions{"FullScreen", true, false, false},
                                           StartOptions{"Windowed", false, false, false},
                                           StartOptions{"Partnership", true, true, false},
                                           StartOptions{"Koupes", true, false, true}),
                         OptionName);
INSTANTIATE_TEST_SUITE_P(Games, MatchAllocations,
                         ::testing::Values(StartOptions{"Standard", true, false, false},
                                           StartOptions{"Partnership", true, true, false},
                                           StartOptions{"Koupes", true, false, true}),
                         OptionName);

} // namespace
