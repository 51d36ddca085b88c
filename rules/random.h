#pragma once
// The game's one random generator: uniform reals in [0, 1). The game seeds it from the time of
// day once at the start; tests seed it with a fixed number.

#include <cstdint>
#include <random>

float Rnd();
void Randomize(uint32_t seed);
void RandomizeFromTimeOfDay();

// The generator's whole state, to be put back later: what comes next then comes again.
std::mt19937 RandomState();
void RestoreRandomState(const std::mt19937& state);
