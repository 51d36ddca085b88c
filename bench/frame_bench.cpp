// What one frame costs, beside copying the back buffer's bytes once.

#include "headless_game.h"
#include "table_motion.h"

#include "engine/game_main.h"
#include "platform/display.h"
#include "platform/display_state.h"
#include "platform/frame_recording.h"
#include "platform/window/display_window.h"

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

// The recorded frame and the copy into the window's texture.
void DrawOneFrame(bool whole) {
    RecordTableFrame(whole);
    UploadBackBuffer();
}

// In an 800 x 600 window, the texture takes the back buffer's pixels as they are, as a graphics
// card's renderer takes them whatever the window.
void FrameBenchmark(benchmark::State& state, void (*layTable)(), bool flight, bool whole) {
    std::string error;
    if (!OpenHeadlessGame(false, error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    layTable();
    TableMotion motion = flight ? FlightOfTheTricksLastCard() : PointerMotion();
    // The first frame of a table draws everything.
    motion.Next();
    DrawOneFrame(true);
    double redrawn = 0;
    for (auto _ : state) {
        motion.Next();
        DrawOneFrame(whole);
        for (const DxRect& r : RedrawnAreas())
            redrawn += static_cast<double>((r.right - r.left) * (r.bottom - r.top));
    }
    const double screen = static_cast<double>(DX.ScreenWidth * DX.ScreenHeight);
    state.counters["redrawn_share"] = redrawn / screen / static_cast<double>(state.iterations());
    CloseHeadlessGame();
}

void BM_BusyTableFrame(benchmark::State& state) {
    FrameBenchmark(state, LayBusyTable, true, false);
}

void BM_BusyTableWholeFrame(benchmark::State& state) {
    FrameBenchmark(state, LayBusyTable, false, true);
}

void BM_ScorePageFrame(benchmark::State& state) {
    FrameBenchmark(state, LayScorePage, false, false);
}

void BM_ScorePageWholeFrame(benchmark::State& state) {
    FrameBenchmark(state, LayScorePage, false, true);
}

// The game's own RunFrame, presenting the classic picture (hearts --classic) through the
// software renderer (scaled to the dummy desktop), without the wait for the next frame. The
// pointer moves every frame, so every frame is drawn.
void BM_BusyTableRunFrame(benchmark::State& state) {
    std::string error;
    if (!OpenHeadlessGame(true, error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    UseSharpPicture(false);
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
BENCHMARK(BM_BusyTableWholeFrame)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_ScorePageFrame)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_ScorePageWholeFrame)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_BusyTableRunFrame)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
