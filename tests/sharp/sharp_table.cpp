#include "sharp_table.h"

#include "engine/game_main.h"
#include "engine/phase_machine.h"
#include "platform/display.h"
#include "platform/display_state.h"
#include "platform/sharp/scaled_pictures.h"
#include "platform/shutdown.h"
#include "platform/surfaces.h"
#include "platform/window/display_window.h"
#include "platform/window/screen_mapping.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstdlib>
#include <filesystem>

namespace {

// The deal every run plays: the first hand and the score page after it.
constexpr uint32_t Seed = 2024;
constexpr int LongestMatchFrames = 40000;

uint32_t Expand565(uint16_t c) {
    const uint32_t r = (c >> 11) << 3 | (c >> 13);
    const uint32_t g = ((c >> 5) & 63) << 2 | ((c >> 9) & 3);
    const uint32_t b = (c & 31) << 3 | ((c >> 2) & 7);
    return r << 16 | g << 8 | b;
}

} // namespace

bool HumansTurn() {
    return (InPhase(PhaseSelectDiscard) || InPhase(PhaseNormalPlay)) && G.CurrentSeat == 0 &&
           G.WaitingForHuman && !G.HumanDone && !AnyCardMoving();
}

bool ScorePageUp() {
    return InPhase(PhaseEndOfMatch) && !AnyCardMoving();
}

HeadlessSetup SharpTable::Setup() const {
    return {.FullScreen = true, .Unpaced = true, .PrivateTmp = "hearts-sharp-test"};
}

void SharpTable::SetUp() {
    Prepare();
    if (HasFatalFailure()) return;
    const OutputSize& size = GetParam();
    X = std::make_unique<XSession>(size.Width, size.Height);
    ASSERT_TRUE(X->Ready()) << X->Error();
    // The game's own SDL opens its window on that server, with no sound card.
    setenv("SDL_VIDEODRIVER", "x11", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    setenv("DISPLAY", X->Name().c_str(), 1);
    if (size.RenderDriver != nullptr)
        setenv("SDL_RENDER_DRIVER", size.RenderDriver, 1);
    else
        unsetenv("SDL_RENDER_DRIVER");

    std::string error;
    ASSERT_TRUE(UnpackAndStartUp(error)) << error;
    if (size.RenderDriver != nullptr) {
        // The sharp picture through a renderer, where the X server has the driver (Mesa's
        // software OpenGL stands in for a GPU here).
        RunFrame();
        SDL_RendererInfo info{};
        SDL_Renderer* renderer = SDL_GetRenderer(SDL_GetWindowFromID(DisplayWindowId()));
        if (renderer == nullptr || SDL_GetRendererInfo(renderer, &info) != 0 ||
            std::string(info.name) != size.RenderDriver)
            GTEST_SKIP() << "no " << size.RenderDriver << " renderer on this X server";
    }
    SetFramePacing(false);
    // The start-up dealt from the time of day; the driver deals again from the seed. It starts
    // the game's state afresh, so what the start-up chose besides the deal is chosen again.
    Match = std::make_unique<MatchDriver>(Seed, GameOptions{});
    G.DeckFolder = "Royal";
    G.FullScreen = true;
    G.Running = true;
    // The pointer in the middle of the table, over no card of the hand.
    SDL_WarpMouseInWindow(SDL_GetWindowFromID(DisplayWindowId()), size.Width / 2, size.Height / 2);
}

void SharpTable::TearDown() {
    unsetenv("SDL_RENDER_DRIVER");
    // The game's window goes before its server does.
    Match.reset();
    HeadlessGame::TearDown();
    X.reset();
}

bool SharpTable::PlayUntil(bool (*moment)()) {
    for (int frame = 0; frame < LongestMatchFrames && !moment(); ++frame)
        Match->Frame();
    if (!moment()) return false;
    RunFrame();
    // That frame handed the sharp pictures to their threads and showed the back buffer scaled:
    // once they are ready the moment is shown again.
    WaitForScaledPictures();
    ShowAgain(true);
    return ShutdownMessages.empty();
}

void SharpTable::ShowAgain(bool sharp) {
    DX.ClassicPicture = !sharp;
    UseSharpPicture(sharp);
    SDL_Event uncovered{};
    uncovered.type = SDL_WINDOWEVENT;
    uncovered.window.windowID = DisplayWindowId();
    uncovered.window.event = SDL_WINDOWEVENT_EXPOSED;
    SDL_PushEvent(&uncovered);
    RunFrame();
}

Snapshot SharpTable::Screen() {
    return X->Grab();
}

Snapshot SharpTable::BackBufferPicture() const {
    const SurfaceHandle back = BackBuffer();
    Snapshot picture;
    picture.Width = SurfaceWidth(back);
    picture.Height = SurfaceHeight(back);
    picture.Pixels.reserve(static_cast<size_t>(picture.Width) * picture.Height);
    for (int y = 0; y < picture.Height; ++y)
        for (int x = 0; x < picture.Width; ++x)
            picture.Pixels.push_back(Expand565(ReadPixel(back, x, y)));
    return picture;
}

OutputScale SharpTable::Scale() const {
    return {LetterboxRect(X->Width(), X->Height(), DX.ScreenWidth, DX.ScreenHeight), DX.ScreenWidth,
            DX.ScreenHeight};
}

void SharpTable::Keep(const Snapshot& picture, const std::string& name) const {
    std::filesystem::create_directories(SCREENSHOT_DIR);
    const std::string path =
        std::string(SCREENSHOT_DIR) + "/" + name + "-" + GetParam().Name + ".png";
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(
        const_cast<uint32_t*>(picture.Pixels.data()), picture.Width, picture.Height, 32,
        picture.Width * 4, SDL_PIXELFORMAT_RGB888);
    ASSERT_NE(s, nullptr) << SDL_GetError();
    EXPECT_EQ(IMG_SavePNG(s, path.c_str()), 0) << path << ": " << SDL_GetError();
    SDL_FreeSurface(s);
}
