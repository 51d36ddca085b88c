// The ten effects: silence without a device, one channel per effect with one.

#include "platform_fixture.h"

#include "platform/sound.h"
#include "resources/app_paths.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace {
const char* const SoundFileNames[SoundCount] = {
    "CARD_FLIP.WAV", "CARD_FLIP2.WAV", "CARD_FLIP3.WAV", "SIGN1.WAV",    "SIGN2.WAV",
    "SIGN3.WAV",     "SHUFFLE.WAV",    "INTRO.WAV",      "WIN_GAME.WAV", "LOSE_GAME.WAV"};

void PutLE(std::ofstream& out, uint32_t v, int bytes) {
    for (int i = 0; i < bytes; ++i)
        out.put(static_cast<char>((v >> (8 * i)) & 0xFF));
}

// PCM 16-bit stereo 22050 Hz, `seconds` long, a quiet square wave.
void WriteWav(const std::string& path, double seconds) {
    const uint32_t frames = static_cast<uint32_t>(22050 * seconds);
    const uint32_t dataBytes = frames * 4;
    std::ofstream out(path, std::ios::binary);
    out.write("RIFF", 4);
    PutLE(out, 36 + dataBytes, 4);
    out.write("WAVEfmt ", 8);
    PutLE(out, 16, 4);
    PutLE(out, 1, 2);     // PCM
    PutLE(out, 2, 2);     // channels
    PutLE(out, 22050, 4); // samples per second
    PutLE(out, 88200, 4); // bytes per second
    PutLE(out, 4, 2);     // block align
    PutLE(out, 16, 2);    // bits per sample
    out.write("data", 4);
    PutLE(out, dataBytes, 4);
    for (uint32_t f = 0; f < frames; ++f) {
        const uint16_t s = (f / 50) % 2 ? 0x0400 : 0xFC00;
        PutLE(out, s, 2);
        PutLE(out, s, 2);
    }
}

class Sounds : public ::testing::Test {
  protected:
    TempFolder Folder;
    void SetUp() override {
        std::filesystem::create_directories(Folder.Path + "res/Sounds");
        for (const char* name : SoundFileNames)
            WriteWav(Folder.Path + "res/Sounds/" + name, 1.5);
        ResourceRoot = Folder.Path;
    }
    void TearDown() override {
        CloseSound();
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        unsetenv("SDL_DISKAUDIOFILE");
        ResourceRoot.clear();
    }
};
} // namespace

TEST_F(Sounds, NoDeviceMeansSilenceAndEveryCallIsHarmless) {
    const struct {
        const char* Name;
        const char* Driver;
        const char* DiskFile;
    } cases[] = {
        {"audio does not start", "no-such-driver", nullptr},
        // The disk driver starts, then fails to open a device it cannot write.
        {"audio starts but no device opens", "disk", "/nonexistent/folder/audio.raw"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        setenv("SDL_AUDIODRIVER", c.Driver, 1);
        if (c.DiskFile) setenv("SDL_DISKAUDIOFILE", c.DiskFile, 1);
        InitSound();
        EXPECT_FALSE(SoundAvailable());
        InitSound(); // asked again: still silent, and the subsystem started once
        EXPECT_FALSE(SoundAvailable());
        LoadSounds();
        for (int i = 0; i < SoundCount; ++i) {
            const auto id = static_cast<SoundId>(i);
            EXPECT_FALSE(SoundLoaded(id)) << i;
            PlaySound(id, false);
            PlaySound(id, true);
            EXPECT_FALSE(SoundPlaying(id)) << i;
        }
        CloseSound();
        EXPECT_EQ(SDL_WasInit(SDL_INIT_AUDIO), 0u); // nothing left half open
    }
}

TEST_F(Sounds, EachEffectHasItsOwnChannelAndSoundsOnceAtATime) {
    InitSound();
    ASSERT_TRUE(SoundAvailable());
    LoadSounds();
    for (int i = 0; i < SoundCount; ++i)
        EXPECT_TRUE(SoundLoaded(static_cast<SoundId>(i))) << i;

    PlaySound(SndCardFlip, false);
    PlaySound(SndCardFlip, false); // the same flip twice in one frame: heard once
    EXPECT_EQ(Mix_Playing(-1), 1);
    PlaySound(SndShuffle, false); // another effect does not stop the first
    EXPECT_EQ(Mix_Playing(-1), 2);
    EXPECT_TRUE(SoundPlaying(SndCardFlip));
    EXPECT_TRUE(SoundPlaying(SndShuffle));
    EXPECT_FALSE(SoundPlaying(SndIntro));
    PlaySound(SoundCount, false); // not an effect: nothing happens
    EXPECT_EQ(Mix_Playing(-1), 2);

    ReleaseSound(SndShuffle);
    EXPECT_FALSE(SoundLoaded(SndShuffle));
    EXPECT_FALSE(SoundPlaying(SndShuffle));
    CloseSound();
    EXPECT_FALSE(SoundAvailable());
    EXPECT_FALSE(SoundLoaded(SndCardFlip));
}

TEST_F(Sounds, UnreadableFileLeavesOnlyThatEffectSilent) {
    std::filesystem::remove(Folder.Path + "res/Sounds/SIGN2.WAV");
    std::ofstream(Folder.Path + "res/Sounds/INTRO.WAV") << "not a wave";
    InitSound();
    ASSERT_TRUE(SoundAvailable());
    LoadSounds();
    for (int i = 0; i < SoundCount; ++i) {
        const auto id = static_cast<SoundId>(i);
        EXPECT_EQ(SoundLoaded(id), id != SndSign2 && id != SndIntro) << i;
    }
    PlaySound(SndSign2, false);
    EXPECT_EQ(Mix_Playing(-1), 0);
}
