/*
 * Encodes two float channels as a WAV file in memory: a 44-byte header, then the samples
 * interleaved left, right.
 */
#include "tools/mkres/wav_file.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace {

// Clamped before the cast, since a larger value would not fit 16 bits. 1.0 gives 32767, -1.0 gives
// -32767.
int16_t ToSample(float v) {
    return static_cast<int16_t>(std::lround(std::clamp(v, -1.0f, 1.0f) * 32767.0f));
}

} // namespace

Bytes EncodeWav(const StereoSound& sound) {
    if (sound.Left.size() != sound.Right.size())
        throw std::runtime_error("stereo channels differ in length");
    constexpr uint16_t Channels = 2;
    constexpr uint16_t Bits = 16;
    constexpr uint16_t BlockAlign = Channels * Bits / 8;
    const auto dataBytes = static_cast<uint32_t>(sound.Left.size() * BlockAlign);
    Bytes out;
    out.reserve(44 + dataBytes);
    PutText(out, "RIFF");
    // The RIFF size leaves out its own first 8 bytes: one second has 22050 * 4 = 88200 data bytes,
    // so 88236 is written for a file of 88244.
    PutU32(out, 36 + dataBytes);
    PutText(out, "WAVE");
    PutText(out, "fmt ");
    PutU32(out, 16);
    PutU16(out, 1); // PCM
    PutU16(out, Channels);
    PutU32(out, SampleRate);
    PutU32(out, SampleRate * BlockAlign);
    PutU16(out, BlockAlign);
    PutU16(out, Bits);
    PutText(out, "data");
    PutU32(out, dataBytes);
    for (size_t i = 0; i < sound.Left.size(); ++i) {
        PutU16(out, static_cast<uint16_t>(ToSample(sound.Left[i])));
        PutU16(out, static_cast<uint16_t>(ToSample(sound.Right[i])));
    }
    return out;
}
