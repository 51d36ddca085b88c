// What one frame costs, beside copying the back buffer's bytes once.

#include "headless_game.h"

#include "engine/frame_logic.h"
#include "engine/game_main.h"
#include "engine/phase_machine.h"
#include "platform/display.h"
#include "platform/display_state.h"
#include "platform/display_window.h"
#include "platform/frame_recording.h"
#include "platform/input.h"
#include "scene/image_assets.h"
#include "scene/scene.h"

#include <SDL.h>
#include <benchmark/benchmark.h>

#include <algorithm>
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
// `whole`: every part of the frame is drawn again, as after the window was uncovered.
void DrawOneFrame(bool whole) {
    PhaseStep();
    BeginRecordedFrame(BackBuffer(), whole);
    DrawBackdrop();
    DrawTable();
    StartHumanChoice();
    DrawMouseCursor(Images.MousePointer, 16, 16, 32, 32, true);
    FinishRecordedFrame();
    UploadBackBuffer();
}

// What moves from frame to frame while the game is played: the pointer, one pixel a frame, and
// at the busy table the trick's last card, flying from the middle of its player's hand to its
// place in the trick and again, in the game's own number of steps.
struct Motion {
    SDL_Window* Window = nullptr;
    int Frame = 0;
    CardSprite* Card = nullptr;
    float FromX = 0, FromY = 0, ToX = 0, ToY = 0;

    void Next() {
        ++Frame;
        SDL_WarpMouseInWindow(Window, 400 + Frame % 2, 500);
        if (Card == nullptr) return;
        const int steps = std::max(G.FlightFrames, 1);
        const float t = static_cast<float>(Frame % (steps + 1)) / static_cast<float>(steps);
        Card->X = FromX + (ToX - FromX) * t;
        Card->Y = FromY + (ToY - FromY) * t;
    }
};

Motion FlightOfTheTricksLastCard() {
    Motion m;
    m.Card = &G.TableCards[static_cast<size_t>(G.TableCount - 1)];
    m.ToX = m.Card->X;
    m.ToY = m.Card->Y;
    const int seat = 3;
    const HandSlots& hand = *HandOfSeat(seat);
    const CardSprite& middle = hand[static_cast<size_t>(*HandCountOfSeat(seat) / 2)];
    m.FromX = middle.X;
    m.FromY = middle.Y;
    return m;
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
    Motion motion = flight ? FlightOfTheTricksLastCard() : Motion{};
    motion.Window = SDL_GetWindowFromID(DisplayWindowId());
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
