#pragma once
// The ten sound effects. With no sound device every call is harmless and the game is silent.

#include <string>

enum SoundId : int {
    SndCardFlip,
    SndCardFlip2,
    SndCardFlip3,
    SndSign1,
    SndSign2,
    SndSign3,
    SndShuffle,
    SndIntro,
    SndWinGame,
    SndLoseGame,
    SoundCount
};

// True once a sound device was opened.
bool SoundAvailable();
// Opens the default sound device. No device (or one that will not open) leaves the game silent,
// without a message.
void InitSound();
// Loads one effect from a WAV file; nothing happens while no device is open. A file that cannot
// be read leaves that effect silent.
void LoadSound(SoundId buffer, const std::string& file);
// Loads the ten effects from the resource tree's "res/Sounds/" folder, in their fixed order.
void LoadSounds();
// Starts an effect on its own channel, so that no effect cuts another. An effect that is
// already sounding goes on and is not restarted.
void PlaySound(SoundId buffer, bool looping);
// True when the effect holds sound data.
bool SoundLoaded(SoundId buffer);
// True while the effect is sounding.
bool SoundPlaying(SoundId buffer);
void ReleaseSound(SoundId buffer);
// Releases the effects, closes the device and stops SDL's audio: the sound's teardown,
// registered for the shutdown when the audio starts.
void CloseSound();
