#pragma once
// PCM WAV files: 16-bit stereo at 22050 Hz, the format the game's sound buffers are made for.

#include "tools/mkres/byte_writer.h"

#include <vector>

inline constexpr int SampleRate = 22050;

struct StereoSound {
    std::vector<float> Left, Right; // -1..1, the same length
};

// Samples outside -1..1 are clamped; the synthesizer keeps well inside.
Bytes EncodeWav(const StereoSound& sound);
