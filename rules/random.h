#pragma once
// The game's one random generator: uniform reals in [0, 1). The game seeds it from the time of
// day once at the start; tests seed it with a fixed number.

#include <cstdint>
#include <random>
#include <string>

float Rnd();
void Randomize(uint32_t seed);
void RandomizeFromTimeOfDay();

// The generator's whole state, to be put back later: what comes next then comes again.
std::mt19937 RandomGeneratorCopy();
void RestoreRandomGenerator(const std::mt19937& state);

// The generator's whole state as one line of decimal numbers, and back: a generator set from
// what RandomState gave draws exactly what the original would have drawn. SetRandomState leaves
// the generator alone and answers false for any text RandomState could not have written.
std::string RandomState();
bool SetRandomState(const std::string& state);
// Whether SetRandomState would take `state`; the generator is left alone.
bool IsRandomState(const std::string& state);
