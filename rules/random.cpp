#include "rules/random.h"

#include <chrono>
#include <random>

namespace {
std::mt19937& Generator() {
    static std::mt19937 generator{0};
    return generator;
}
} // namespace

float Rnd() {
    // 24 random bits give every float of the form k / 2^24, so the result is never 1.
    return static_cast<float>(Generator()() >> 8) * (1.0f / 16777216.0f);
}

void Randomize(uint32_t seed) {
    Generator().seed(seed);
}

void RandomizeFromTimeOfDay() {
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    Randomize(
        static_cast<uint32_t>(std::chrono::duration_cast<std::chrono::microseconds>(now).count()));
}

std::mt19937 RandomState() {
    return Generator();
}

void RestoreRandomState(const std::mt19937& state) {
    Generator() = state;
}
