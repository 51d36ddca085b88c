#include "support/headless_start.h"

#include "engine/game_main.h"
#include "engine/game_state.h"
#include "platform/display_state.h"
#include "platform/surfaces.h"
#include "resources/app_paths.h"
#include "resources/resource_tree.h"

bool StartHeadlessGame(const GameOptions& options, bool fullScreen, const std::string& appDir,
                       std::string& error) {
    StartFreshGame(options);
    DX = DisplayState{};
    G.DeckFolder = "Royal";
    G.FullScreen = fullScreen;
    DX.ScreenWidth = 800;
    DX.ScreenHeight = 600;
    AppDir = appDir;
    if (!UnpackResources(ConvertJpegToBmp, error)) return false;
    GameStartUp();
    return true;
}
