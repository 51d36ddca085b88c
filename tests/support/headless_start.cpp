#include "support/headless_start.h"

#include "engine/game_main.h"
#include "platform/display_state.h"
#include "platform/shutdown.h"
#include "platform/surfaces.h"
#include "resources/app_paths.h"
#include "resources/resource_tree.h"
#include "rules/game_state.h"
#include "scene/image_assets.h"

#include <SDL.h>

void PrepareHeadlessGame(const HeadlessSetup& setup, const std::string& appDir) {
    StartFreshGame(setup.Options);
    DX = DisplayState{};
    G.DeckFolder = setup.DeckFolder;
    G.FullScreen = setup.FullScreen;
    DX.ScreenWidth = setup.Width;
    DX.ScreenHeight = setup.Height;
    AppDir = appDir;
}

bool StartHeadlessGame(const GameOptions& options, bool fullScreen, const std::string& appDir,
                       std::string& error) {
    PrepareHeadlessGame({.Options = options, .FullScreen = fullScreen}, appDir);
    return UnpackAndStartUp(error);
}

bool UnpackAndStartUp(std::string& error) {
    // A test's shutdown throws instead of ending the process, so the tree's exit hook does not
    // run: the tree goes with the shutdown here, even one in the middle of the start-up.
    AtShutdown(DeleteResourceTree);
    if (!UnpackResources(JpegToBmp, error)) return false;
    try {
        GameStartUp();
    } catch (const ShutdownReported& ending) {
        error = ending.Message;
        return false;
    }
    return true;
}

void EndHeadlessGame(bool shutDownAlready) {
    if (shutDownAlready) {
        ReleaseImages();
    } else {
        // Esc's ending, which the reporter turns into the exception.
        try {
            ExitGame();
        } catch (const ShutdownReported&) {
        }
    }
    SetShutdownReporter({});
    DeleteResourceTree();
}

void HoldKey(int scancode, bool down) {
    // The array SDL keeps the keyboard's state in; the game reads it once per frame.
    auto* state = const_cast<Uint8*>(SDL_GetKeyboardState(nullptr));
    state[scancode] = down ? 1 : 0;
}

void ReleaseHeldKeys() {
    for (int scancode : {SDL_SCANCODE_ESCAPE, SDL_SCANCODE_P, SDL_SCANCODE_R})
        HoldKey(scancode, false);
}
