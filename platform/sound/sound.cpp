#include "platform/sound.h"

#include "platform/shutdown.h"
#include "resources/app_paths.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <array>

namespace {
bool ValidId(SoundId buffer) {
    return buffer >= 0 && buffer < SoundCount;
}

bool DeviceOpen = false;
bool AudioSubsystemStarted = false;
std::array<Mix_Chunk*, SoundCount> Buffers{};

const char* const SoundFiles[SoundCount] = {
    "CARD_FLIP.WAV", "CARD_FLIP2.WAV", "CARD_FLIP3.WAV", "SIGN1.WAV",    "SIGN2.WAV",
    "SIGN3.WAV",     "SHUFFLE.WAV",    "INTRO.WAV",      "WIN_GAME.WAV", "LOSE_GAME.WAV"};
} // namespace

bool SoundAvailable() {
    return DeviceOpen;
}

void InitSound() {
    if (DeviceOpen) return;
    // SDL may start its audio subsystem and still fail to open a device: both mean silence.
    // A subsystem without a device stays started until the sound is closed with the game:
    // stopping it waits for SDL's watch for new devices to wake, up to 100 ms, which would
    // hold up the table.
    if (!AudioSubsystemStarted) {
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return;
        AudioSubsystemStarted = true;
        AtShutdown(CloseSound);
    }
    if (Mix_OpenAudio(22050, AUDIO_S16SYS, 2, 1024) != 0) return;
    // One channel per effect: an effect sounds at most once at a time and never cuts another.
    Mix_AllocateChannels(SoundCount);
    DeviceOpen = true;
}

void LoadSound(SoundId buffer, const std::string& file) {
    if (!DeviceOpen || !ValidId(buffer)) return;
    ReleaseSound(buffer);
    // The file is opened and closed here: handed over to the mixer, the file handle of a WAV
    // it cannot decode is never freed.
    SDL_RWops* source = SDL_RWFromFile(file.c_str(), "rb");
    if (source == nullptr) return;
    Buffers[buffer] = Mix_LoadWAV_RW(source, 0);
    SDL_RWclose(source);
}

void LoadSounds() {
    for (int i = 0; i < SoundCount; ++i)
        LoadSound(static_cast<SoundId>(i), ResourceRoot + "res/Sounds/" + SoundFiles[i]);
}

void PlaySound(SoundId buffer, bool looping) {
    if (!DeviceOpen || !ValidId(buffer) || Buffers[buffer] == nullptr) return;
    if (Mix_Playing(buffer)) return;
    Mix_PlayChannel(buffer, Buffers[buffer], looping ? -1 : 0);
}

bool SoundLoaded(SoundId buffer) {
    return ValidId(buffer) && Buffers[buffer] != nullptr;
}

bool SoundPlaying(SoundId buffer) {
    return DeviceOpen && ValidId(buffer) && Mix_Playing(buffer) != 0;
}

void ReleaseSound(SoundId buffer) {
    if (!ValidId(buffer) || Buffers[buffer] == nullptr) return;
    if (DeviceOpen) Mix_HaltChannel(buffer);
    Mix_FreeChunk(Buffers[buffer]);
    Buffers[buffer] = nullptr;
}

void CloseSound() {
    for (int i = 0; i < SoundCount; ++i)
        ReleaseSound(static_cast<SoundId>(i));
    if (DeviceOpen) Mix_CloseAudio();
    DeviceOpen = false;
    if (AudioSubsystemStarted) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    AudioSubsystemStarted = false;
}
