// What one frame costs, beside copying the back buffer's bytes once.

#include "headless_game.h"

#include "engine/frame_logic.h"
#include "engine/game_main.h"
#include "engine/phase_machine.h"
#include "platform/display.h"
#include "platform/display_window.h"
#include "platform/input.h"
#include "presentation/image_assets.h"
#include "presentation/scene.h"

#include <SDL.h>
#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

namespace {

constexpr std::size_t BackBufferBytes = 800 * 600 * 2;

void BM_CopyBackBufferBytes(benchmark::State& state) {
    std::vector<char> from(BackBufferBytes, 1), to(BackBufferBytes);
    for (auto _ : state) {
        std::memcpy(to.data(), from.data(), BackBufferBytes);
        benchmark::DoNotOptimize(to.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * BackBufferBytes));
}

// RunFrame's work once the frame is to be drawn, up to the copy into the window's texture:
// the phase step, the background, the scene, the start of the player's choice, the pointer.
void DrawOneFrame() {
    PhaseStep();
    DrawBackdrop();
    DrawTable();
    StartHumanChoice();
    DrawMouseCursor(Images.MousePointer, 16, 16, 32, 32, true);
    UploadBackBuffer();
}

// In an 800 x 600 window, the texture takes the back buffer's pixels as they are, as a graphics
// card's renderer takes them whatever the window.
void FrameBenchmark(benchmark::State& state, void (*layTable)()) {
    std::string error;
    if (!OpenHeadlessGame(false, error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    layTable();
    // The pointer over the player's hand.
    SDL_WarpMouseInWindow(SDL_GetWindowFromID(DisplayWindowId()), 400, 500);
    for (auto _ : state)
        DrawOneFrame();
    CloseHeadlessGame();
}

void BM_BusyTableFrame(benchmark::State& state) {
    FrameBenchmark(state, LayBusyTable);
}

void BM_ScorePageFrame(benchmark::State& state) {
    FrameBenchmark(state, LayScorePage);
}

// The game's own RunFrame, presenting through the software renderer (scaled to the dummy
// desktop), without the wait for the next frame. The pointer moves every frame, so every frame
// is drawn.
void BM_BusyTableRunFrame(benchmark::State& state) {
    std::string error;
    if (!OpenHeadlessGame(true, error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    LayBusyTable();
    SetFramePacing(false);
    SDL_Window* window = SDL_GetWindowFromID(DisplayWindowId());
    int x = 500;
    for (auto _ : state) {
        x = x == 500 ? 501 : 500;
        SDL_WarpMouseInWindow(window, x, 650);
        RunFrame();
    }
    SetFramePacing(true);
    CloseHeadlessGame();
}

} // namespace

BENCHMARK(BM_CopyBackBufferBytes)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_BusyTableFrame)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_ScorePageFrame)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_BusyTableRunFrame)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
