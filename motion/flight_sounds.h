#pragma once
// The sounds of cards on the move: one of three flips as a card sets off, one of three slides as
// a trick goes to its pile or the hand spreads out again. Which one is the random generator's
// choice, so a seeded match sounds the same every time.

void PlayFlipSound();
// A flip that is not heard (a flight landed at once) still takes its draw from the random
// generator, so that the game goes on exactly as if it had sounded.
void SkipFlipSound();
void PlaySignSound();
