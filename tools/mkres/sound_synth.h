#pragma once
// The game's ten sound effects, made from noise and sine partials: card flips are short bursts
// of filtered noise, the shuffle a riffle of them, the rest short tuned jingles.

#include "tools/mkres/wav_file.h"

#include <string>
#include <vector>

struct NamedSound {
    std::string FileName; // "CARD_FLIP.WAV"
    StereoSound Sound;
};

// Every sound peaks at this fraction of full scale: loud enough, never clipped.
inline constexpr float SoundPeak = 0.5f;

std::vector<NamedSound> SynthesizeSounds();
