#include "support/headless_start.h"

#include "engine/game_main.h"
#include "platform/display_state.h"
#include "platform/shutdown.h"
#include "platform/surfaces.h"
#include "resources/app_paths.h"
#include "resources/resource_tree.h"
#include "rules/game_state.h"
#include "scene/image_assets.h"

bool StartHeadlessGame(const GameOptions& options, bool fullScreen, const std::string& appDir,
                       std::string& error) {
    StartFreshGame(options);
    DX = DisplayState{};
    G.DeckFolder = "Royal";
    G.FullScreen = fullScreen;
    DX.ScreenWidth = 800;
    DX.ScreenHeight = 600;
    AppDir = appDir;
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
