/*
 * Each call spends one random draw on picking one of three sounds; skipping a flip merely omits
 * the playing.
 */
#include "motion/flight_sounds.h"

#include "platform/sound.h"
#include "rules/random.h"

#include <cmath>

namespace {

SoundId ChooseFlipSound() {
    static const SoundId Flips[3] = {SndCardFlip, SndCardFlip2, SndCardFlip3};
    // Rnd() must stay below 1: 0.5 gives floor(1.5) = 1, but 1.0 would give 3, past the end.
    return Flips[static_cast<int>(std::floor(Rnd() * 3.0f))];
}

} // namespace

void PlayFlipSound() {
    PlaySound(ChooseFlipSound(), false);
}

void SkipFlipSound() {
    ChooseFlipSound();
}

void PlaySignSound() {
    static const SoundId Signs[3] = {SndSign1, SndSign2, SndSign3};
    PlaySound(Signs[static_cast<int>(std::floor(Rnd() * 3.0f))], false);
}
