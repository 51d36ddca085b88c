// From the start button to the first frame: the resources unpacked, every picture and sound
// loaded, the tree deleted; beside reading the archive's bytes once.

#include "headless_game.h"

#include "platform/sound.h"
#include "platform/surfaces.h"
#include "resources/app_paths.h"
#include "resources/resource_tree.h"
#include "rules/game_state.h"
#include "scene/image_assets.h"
#include "support/game_setup.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

double SecondsBetween(Clock::time_point a, Clock::time_point b) {
    return std::chrono::duration<double>(b - a).count();
}

std::string ArchivePath() {
    return std::string(HEARTS_APP_DIR) + "res044.pak";
}

void BM_ReadArchive(benchmark::State& state) {
    struct stat info {};
    // The size is taken once, before the timed loop, so neither the stat call nor the buffer's
    // allocation counts in the result.
    if (stat(ArchivePath().c_str(), &info) != 0) {
        state.SkipWithError("no archive");
        return;
    }
    std::vector<char> bytes(static_cast<std::size_t>(info.st_size));
    for (auto _ : state) {
        const int fd = open(ArchivePath().c_str(), O_RDONLY);
        std::size_t done = 0;
        // A read may return fewer bytes than asked for, so it is repeated from where the last one
        // ended; an error or an early end of the file breaks off and leaves done short of the
        // size.
        while (done < bytes.size()) {
            const ssize_t n = read(fd, bytes.data() + done, bytes.size() - done);
            if (n <= 0) break;
            done += static_cast<std::size_t>(n);
        }
        close(fd);
        if (done != bytes.size()) state.SkipWithError("short read");
        benchmark::DoNotOptimize(bytes.data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * info.st_size);
}

void ReleaseSounds() {
    for (int id = 0; id < SoundCount; ++id)
        ReleaseSound(static_cast<SoundId>(id));
}

// Five clock stamps cut a start into four adjoining phases, so the four sums add up to the time
// reported for the iterations. InitSound runs once before the loop and is not part of the figure.
void BM_StartUp(benchmark::State& state) {
    StartFreshGame({});
    G.DeckFolder = "Royal";
    AppDir = HEARTS_APP_DIR;
    InitSound();
    double unpack = 0, pictures = 0, sounds = 0, deletion = 0;
    for (auto _ : state) {
        const Clock::time_point t0 = Clock::now();
        std::string error;
        // SkipWithError marks the run as failed but does not leave the loop, so the break is
        // needed.
        if (!UnpackResources(JpegToBmp, error)) {
            state.SkipWithError(error.c_str());
            break;
        }
        const Clock::time_point t1 = Clock::now();
        LoadImages();
        const Clock::time_point t2 = Clock::now();
        LoadSounds();
        const Clock::time_point t3 = Clock::now();
        DeleteResourceTree();
        const Clock::time_point t4 = Clock::now();
        // The manual time ends at t4, so the releases below stay outside the measurement.
        state.SetIterationTime(SecondsBetween(t0, t4));
        unpack += SecondsBetween(t0, t1);
        pictures += SecondsBetween(t1, t2);
        sounds += SecondsBetween(t2, t3);
        deletion += SecondsBetween(t3, t4);
        // The next start decodes every picture again, as a fresh program would.
        ReleaseImages();
        ReleaseSounds();
        ForgetPictures();
    }
    CloseSound();
    using benchmark::Counter;
    // kAvgIterations divides the sum by the iterations: 2.5 s of unpacking over 10 starts is
    // reported as 0.25.
    state.counters["unpack_s"] = Counter(unpack, Counter::kAvgIterations);
    state.counters["pictures_s"] = Counter(pictures, Counter::kAvgIterations);
    state.counters["sounds_s"] = Counter(sounds, Counter::kAvgIterations);
    state.counters["delete_s"] = Counter(deletion, Counter::kAvgIterations);
}

} // namespace

BENCHMARK(BM_ReadArchive)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
// Without UseManualTime the times set in the loop would be ignored and the releases would count
// too.
BENCHMARK(BM_StartUp)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
