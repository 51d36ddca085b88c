// What a frame costs when the table is shown sharp at 1920 x 1080 on a computer without a
// graphics card (the game's software path): the recorded frame, the changed areas drawn again
// from the pictures' sharp twins into the window's own surface, and the push of those areas;
// beside the classic picture for the same motion, the back buffer stretched by SDL's software
// renderer. Also what the start at that scale costs: the first frame, shown from the back buffer
// scaled while helper threads decode and scale the twins, and the time until they are all made.

#include "headless_game.h"
#include "table_motion.h"

#include "platform/display.h"
#include "platform/frame_recording.h"
#include "platform/hd_art.h"
#include "platform/sharp/hd_presenter.h"
#include "platform/sharp/output_scale.h"
#include "platform/sharp/scaled_pictures.h"
#include "platform/window/display_window.h"
#include "platform/window/screen_mapping.h"

#include <SDL.h>
#include <benchmark/benchmark.h>

#include <chrono>
#include <ctime>
#include <vector>

namespace {

constexpr int OutputWidth = 1920;
constexpr int OutputHeight = 1080;
constexpr int TableWidth = 800;
constexpr int TableHeight = 600;

using Clock = std::chrono::steady_clock;

double SecondsBetween(Clock::time_point a, Clock::time_point b) {
    return std::chrono::duration<double>(b - a).count();
}

// Processor time of every thread of the process so far.
double ProcessCpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// The game started as after the options dialog, its own window 800 x 600 (so the game itself
// shows the back buffer as it is), and a 1920 x 1080 window of the dummy driver beside it, whose
// surface the sharp picture is drawn into. The dummy driver's push only tells SDL the
// rectangles; an X server's copy is in the real program's figures (hearts_measure).
struct SharpOutput {
    SDL_Window* Window = nullptr;
    OutputScale Scale{LetterboxRect(OutputWidth, OutputHeight, TableWidth, TableHeight), TableWidth,
                      TableHeight};

    bool Open(benchmark::State& state) {
        std::string error;
        if (!OpenHeadlessGame(false, error)) {
            state.SkipWithError(error.c_str());
            return false;
        }
        if (!HdArtOpen()) {
            CloseHeadlessGame();
            state.SkipWithError("no res044hd.pak beside the game");
            return false;
        }
        Window = SDL_CreateWindow("sharp", 0, 0, OutputWidth, OutputHeight, 0);
        if (Window == nullptr || SDL_GetWindowSurface(Window) == nullptr) {
            Close();
            state.SkipWithError(SDL_GetError());
            return false;
        }
        return true;
    }

    // The recorded frame and the sharp picture of what it changed (of all of it when `whole`).
    bool Draw(bool whole) {
        RecordTableFrame(whole);
        return DrawHdFrameToWindow(Window, *BackBuffer(), Scale, whole);
    }

    // The table's first frames: the first, shown from the back buffer scaled while the twins
    // are made on other threads, then, every twin made, a sharp one, so that the frames timed
    // after it are sharp and draw only what changed. False when that frame is not sharp.
    bool DrawFirst() {
        if (!Draw(true)) return false;
        WaitForScaledPictures();
        if (!Draw(true)) return false;
        const std::vector<DrawStep>* steps = StepsOfLastFrame(*BackBuffer());
        return steps != nullptr && ScaledPicturesReady(*steps);
    }

    void Close() {
        if (Window != nullptr) SDL_DestroyWindow(Window);
        Window = nullptr;
        CloseHeadlessGame();
    }
};

double OutputPixels(const DxRect& r) {
    return static_cast<double>(r.right - r.left) * static_cast<double>(r.bottom - r.top);
}

void SharpFrameBenchmark(benchmark::State& state, void (*layTable)(), bool flight, bool whole) {
    SharpOutput output;
    if (!output.Open(state)) return;
    layTable();
    TableMotion motion = flight ? FlightOfTheTricksLastCard() : PointerMotion();
    motion.Next();
    if (!output.DrawFirst()) {
        output.Close();
        state.SkipWithError("the first frames cannot be drawn sharp");
        return;
    }
    double redrawn = 0;
    const DxRect all{0, 0, OutputWidth, OutputHeight};
    for (auto _ : state) {
        motion.Next();
        if (!output.Draw(whole)) {
            state.SkipWithError("the window's surface cannot be drawn into");
            break;
        }
        if (whole) {
            redrawn += OutputPixels(all);
            continue;
        }
        for (const DxRect& r : RedrawnAreas())
            redrawn += OutputPixels(output.Scale.Placed(r));
    }
    state.counters["output_share"] =
        redrawn / OutputPixels(all) / static_cast<double>(state.iterations());
    output.Close();
}

void BM_SharpBusyTableFrame(benchmark::State& state) {
    SharpFrameBenchmark(state, LayBusyTable, true, false);
}

void BM_SharpBusyTableWholeFrame(benchmark::State& state) {
    SharpFrameBenchmark(state, LayBusyTable, false, true);
}

void BM_SharpScorePageFrame(benchmark::State& state) {
    SharpFrameBenchmark(state, LayScorePage, false, false);
}

void BM_SharpScorePageWholeFrame(benchmark::State& state) {
    SharpFrameBenchmark(state, LayScorePage, false, true);
}

// The busy table's first frame at the output's scale, from nothing made ready: every twin handed
// to the helper threads and the frame shown from the back buffer scaled, drawn whole and pushed.
// Counted besides: the time from the frame's start until the helper threads have made every
// twin, and the processor time of all threads until then.
void BM_SharpFirstFrame(benchmark::State& state) {
    SharpOutput output;
    if (!output.Open(state)) return;
    LayBusyTable();
    double allReady = 0, cpu = 0;
    for (auto _ : state) {
        ForgetHdPictures();
        const double cpu0 = ProcessCpuSeconds();
        const Clock::time_point t0 = Clock::now();
        if (!output.Draw(true)) {
            state.SkipWithError("the window's surface cannot be drawn into");
            break;
        }
        const Clock::time_point t1 = Clock::now();
        WaitForScaledPictures();
        const Clock::time_point t2 = Clock::now();
        state.SetIterationTime(SecondsBetween(t0, t1));
        allReady += SecondsBetween(t0, t2);
        cpu += ProcessCpuSeconds() - cpu0;
    }
    using benchmark::Counter;
    state.counters["all_ready_s"] = Counter(allReady, Counter::kAvgIterations);
    state.counters["cpu_s"] = Counter(cpu, Counter::kAvgIterations);
    output.Close();
}

// The classic picture at 1920 x 1080 for the same table and motion as the sharp frames: the
// game's own window made that size, the recorded frame, the changed squares copied into the
// texture and SDL's software renderer stretching all of it to 1440 x 1080 (filtered) at every
// present, as hearts --classic shows it.
void ClassicFrameBenchmark(benchmark::State& state, void (*layTable)(), bool flight) {
    std::string error;
    if (!OpenHeadlessGame(false, error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    UseSharpPicture(false);
    SDL_Window* window = SDL_GetWindowFromID(DisplayWindowId());
    SDL_SetWindowSize(window, OutputWidth, OutputHeight);
    PumpDisplayEvents();
    layTable();
    TableMotion motion = flight ? FlightOfTheTricksLastCard() : PointerMotion();
    motion.Next();
    RecordTableFrame(true);
    UploadBackBuffer();
    ShowFrame();
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(SDL_GetRenderer(window), &w, &h);
    if (w != OutputWidth || h != OutputHeight) {
        CloseHeadlessGame();
        state.SkipWithError("the game's window did not take the size");
        return;
    }
    for (auto _ : state) {
        motion.Next();
        RecordTableFrame(false);
        UploadBackBuffer();
        ShowFrame();
    }
    CloseHeadlessGame();
}

void BM_ClassicBusyTableFrame1080(benchmark::State& state) {
    ClassicFrameBenchmark(state, LayBusyTable, true);
}

void BM_ClassicScorePageFrame1080(benchmark::State& state) {
    ClassicFrameBenchmark(state, LayScorePage, false);
}

} // namespace

// Each run starts the game and makes its twins ready (a few tenths of a second), so every run has
// a fixed number of frames rather than as many runs as Google Benchmark would try for its own.
BENCHMARK(BM_SharpBusyTableFrame)
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(1000)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_SharpBusyTableWholeFrame)
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(50)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_SharpScorePageFrame)
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(1000)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_SharpScorePageWholeFrame)
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(50)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_ClassicBusyTableFrame1080)
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(100)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_ClassicScorePageFrame1080)
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(100)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_SharpFirstFrame)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(2)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
