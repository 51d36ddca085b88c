// The slowest pictures the game still takes, decoded as a twin is: a JPEG of 4096 x 4096 in as
// many scans as it may have, and one of 800 x 600 in the most scans of any. Each must stay
// well under a second.

#include "platform/sharp/picture_scaling.h"
#include "support/scan_jpeg.h"

#include <SDL.h>
#include <benchmark/benchmark.h>

#include <atomic>
#include <vector>

namespace {

void DecodeJpeg(benchmark::State& state) {
    const int width = static_cast<int>(state.range(0)), height = static_cast<int>(state.range(1));
    const std::string jpeg = ScanJpeg::Progressive(width, height, static_cast<int>(state.range(2)));
    const std::vector<unsigned char> bytes(jpeg.begin(), jpeg.end());
    const std::atomic<bool> never{false};
    for (auto _ : state) {
        SDL_Surface* decoded = DecodeHdPicture(bytes, width, height, never);
        if (decoded == nullptr) state.SkipWithError("not decoded");
        SDL_FreeSurface(decoded);
    }
}
BENCHMARK(DecodeJpeg)
    ->Args({4096, 4096, 12})
    ->Args({800, 600, 100})
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime();

} // namespace
