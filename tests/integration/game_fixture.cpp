#include "game_fixture.h"

#include "support/headless_start.h"

#include "engine/game_main.h"
#include "motion/table_layout.h"
#include "platform/display_state.h"
#include "platform/shutdown.h"
#include "resources/app_paths.h"
#include "rules/game_state.h"
#include "support/shutdown_record.h"

#include <SDL.h>

void GameTest::SetUp() {
    ASSERT_TRUE(Tmp.Make("hearts-game-test"));

    // What the options dialog leaves when started without touching anything, but windowed:
    // the headless driver has no desktop to fill.
    G = GameState{};
    DX = DisplayState{};
    G.FullScreen = false;
    G.DeckFolder = "Royal";
    G.ScreenModeName = "800x600";
    SetUpTableLayout();
    DX.ScreenWidth = 800;
    DX.ScreenHeight = 600;
    G.StandardGame = true;

    AppDir = HEARTS_APP_DIR;
    RecordShutdownsIn(ShutdownMessages);
    SetMessagePump(nullptr);
}

void GameTest::TearDown() {
    EndHeadlessGame(!ShutdownMessages.empty());
    for (int scancode : {SDL_SCANCODE_ESCAPE, SDL_SCANCODE_P, SDL_SCANCODE_R})
        HoldKey(scancode, false);
    SetMessagePump(nullptr);
    Tmp.Release();
}

void GameTest::StartUp() {
    std::string error;
    ASSERT_TRUE(UnpackAndStartUp(error)) << error;
    ASSERT_TRUE(ShutdownMessages.empty()) << ShutdownMessages.front();
}

void GameTest::HoldKey(int scancode, bool down) {
    // The array SDL keeps the keyboard's state in; the game reads it once per frame.
    auto* state = const_cast<Uint8*>(SDL_GetKeyboardState(nullptr));
    state[scancode] = down ? 1 : 0;
}
