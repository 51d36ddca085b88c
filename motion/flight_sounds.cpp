#include "motion/flight_sounds.h"

#include "platform/sound.h"
#include "rules/random.h"

#include <cmath>

void PlayFlipSound() {
    static const SoundId Flips[3] = {SndCardFlip, SndCardFlip2, SndCardFlip3};
    PlaySound(Flips[static_cast<int>(std::floor(Rnd() * 3.0f))], false);
}

void PlaySignSound() {
    static const SoundId Signs[3] = {SndSign1, SndSign2, SndSign3};
    PlaySound(Signs[static_cast<int>(std::floor(Rnd() * 3.0f))], false);
}
