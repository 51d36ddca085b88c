#include "game_fixture.h"

#include "engine/game_main.h"
#include "engine/game_state.h"
#include "platform/display_state.h"
#include "platform/shutdown.h"
#include "platform/surfaces.h"
#include "presentation/image_assets.h"
#include "presentation/table_layout.h"
#include "resources/app_paths.h"
#include "resources/resource_tree.h"

#include <SDL.h>

#include <cstdlib>
#include <filesystem>

namespace fs = std::filesystem;

void GameTest::SetUp() {
    const char* tmp = std::getenv("TMPDIR");
    HadTmpDir = tmp != nullptr;
    if (HadTmpDir) SavedTmpDir = tmp;
    std::string pattern = (fs::temp_directory_path() / "hearts-game-test-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    TempDir = pattern;
    setenv("TMPDIR", TempDir.c_str(), 1);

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
    SetShutdownReporter([this](const std::string& m) { ShutdownMessages.push_back(m); });
    SetMessagePump(nullptr);
}

void GameTest::TearDown() {
    if (ShutdownMessages.empty())
        ExitGame();
    else
        ReleaseImages();
    for (int scancode : {SDL_SCANCODE_ESCAPE, SDL_SCANCODE_P, SDL_SCANCODE_R})
        HoldKey(scancode, false);
    SetShutdownReporter({});
    SetMessagePump(nullptr);
    DeleteResourceTree();
    if (HadTmpDir)
        setenv("TMPDIR", SavedTmpDir.c_str(), 1);
    else
        unsetenv("TMPDIR");
    std::error_code ec;
    fs::remove_all(TempDir, ec);
}

void GameTest::StartUp() {
    std::string error;
    ASSERT_TRUE(UnpackResources(ConvertJpegToBmp, error)) << error;
    GameStartUp();
    ASSERT_TRUE(ShutdownMessages.empty()) << ShutdownMessages.front();
}

void GameTest::HoldKey(int scancode, bool down) {
    // The array SDL keeps the keyboard's state in; the game reads it once per frame.
    auto* state = const_cast<Uint8*>(SDL_GetKeyboardState(nullptr));
    state[scancode] = down ? 1 : 0;
}

std::vector<std::string> GameTest::TempEntries() const {
    std::vector<std::string> names;
    for (const fs::directory_entry& e : fs::directory_iterator(TempDir))
        names.push_back(e.path().filename().string());
    return names;
}
