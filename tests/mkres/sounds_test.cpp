// The ten sound effects: the exact PCM format the game's sound buffers are made for, a sensible
// length, and a level that is audible but never clipped.

#include "tests/mkres/built_archive.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <set>

namespace {

// Each name becomes an archive entry as "Sounds_" + name + ".WAV".
const char* const Sounds[] = {"CARD_FLIP", "CARD_FLIP2", "CARD_FLIP3", "SIGN1",    "SIGN2",
                              "SIGN3",     "SHUFFLE",    "INTRO",      "WIN_GAME", "LOSE_GAME"};

// Samples holds the raw data bytes: 16-bit little-endian values, left and right in turn, four
// bytes a frame.
struct Wave {
    double Seconds = 0;
    double Peak = 0; // of full scale
    Bytes Samples;
};

// Reads fixed offsets, so the data chunk must directly follow a 16-byte fmt chunk, with nothing
// after the samples. Wrong fields are reported but reading goes on; a file without the basic
// header gives an empty Wave.
Wave ReadWave(const Bytes& file) {
    Wave w;
    // The size test comes first, as the header reads below reach up to byte 43.
    if (file.size() < 44 || std::string(file.begin(), file.begin() + 4) != "RIFF" ||
        std::string(file.begin() + 8, file.begin() + 16) != "WAVEfmt ") {
        ADD_FAILURE() << "not a WAV file";
        return w;
    }
    EXPECT_EQ(U32At(file, 4), file.size() - 8) << "RIFF size";
    EXPECT_EQ(U32At(file, 16), 16u) << "fmt chunk size";
    EXPECT_EQ(U16At(file, 20), 1) << "PCM";
    EXPECT_EQ(U16At(file, 22), 2) << "channels";
    EXPECT_EQ(U32At(file, 24), 22050u) << "sample rate";
    // 22050 frames a second of 4 bytes each.
    EXPECT_EQ(U32At(file, 28), 88200u) << "bytes per second";
    EXPECT_EQ(U16At(file, 32), 4) << "block align";
    EXPECT_EQ(U16At(file, 34), 16) << "bits per sample";
    EXPECT_EQ(std::string(file.begin() + 36, file.begin() + 40), "data");
    const uint32_t bytes = U32At(file, 40);
    EXPECT_EQ(bytes, file.size() - 44);
    EXPECT_EQ(bytes % 4, 0u);
    w.Seconds = bytes / 88200.0;
    w.Samples.assign(file.begin() + 44, file.end());
    for (size_t i = 0; i + 1 < w.Samples.size(); i += 2) {
        // The low byte comes first, and the cast restores the sign: bytes 0x00, 0x80 give -32768,
        // a peak of exactly 1.0.
        const auto s = static_cast<int16_t>(w.Samples[i] | w.Samples[i + 1] << 8);
        w.Peak = std::max(w.Peak, std::abs(s) / 32768.0);
    }
    return w;
}

} // namespace

TEST(Sounds, AreShortUnclippedStereoPcm) {
    for (const char* name : Sounds) {
        SCOPED_TRACE(name);
        const Wave w = ReadWave(Entry(std::string("Sounds_") + name + ".WAV"));
        EXPECT_GT(w.Seconds, 0.03);
        EXPECT_LT(w.Seconds, 3.0) << "an effect, not music";
        EXPECT_GT(w.Peak, 0.1) << "too quiet";
        EXPECT_LT(w.Peak, 0.8) << "too close to full scale";
    }
}

// The SIGN sounds are in neither list and have only the general limits on length.
TEST(Sounds, CardNoisesAreShortAndJinglesLonger) {
    // The flips accompany every move, so they must be over before the next card moves.
    for (const char* name : {"CARD_FLIP", "CARD_FLIP2", "CARD_FLIP3"})
        EXPECT_LT(ReadWave(Entry(std::string("Sounds_") + name + ".WAV")).Seconds, 0.25) << name;
    for (const char* name : {"SHUFFLE", "INTRO", "WIN_GAME", "LOSE_GAME"})
        EXPECT_GT(ReadWave(Entry(std::string("Sounds_") + name + ".WAV")).Seconds, 0.5) << name;
}

// Compares the sample bytes alone; insert reports false when an equal sequence is already in the
// set.
TEST(Sounds, AreTenDifferentSounds) {
    std::set<Bytes> seen;
    for (const char* name : Sounds)
        EXPECT_TRUE(
            seen.insert(ReadWave(Entry(std::string("Sounds_") + name + ".WAV")).Samples).second)
            << name << " repeats another sound";
}

TEST(Sounds, StartAndEndWithoutAClick) {
    for (const char* name : Sounds) {
        SCOPED_TRACE(name);
        const Wave w = ReadWave(Entry(std::string("Sounds_") + name + ".WAV"));
        // Two whole frames at least, so that the first and last are distinct and the subtraction
        // below cannot wrap around.
        ASSERT_GE(w.Samples.size(), 8u);
        // Byte offsets of the first and the last frame; dividing by 4 turns them into frame
        // numbers for the messages.
        for (size_t at : {size_t{0}, w.Samples.size() - 4}) {
            const auto left = static_cast<int16_t>(w.Samples[at] | w.Samples[at + 1] << 8);
            const auto right = static_cast<int16_t>(w.Samples[at + 2] | w.Samples[at + 3] << 8);
            // 400 of 32768 is about 1.2% of full scale, close enough to silence that the jump is
            // small.
            EXPECT_LT(std::abs(left), 400) << "sample " << at / 4;
            EXPECT_LT(std::abs(right), 400) << "sample " << at / 4;
        }
    }
}
