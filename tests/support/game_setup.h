#pragma once
// A fresh game on a laid-out table: the state and positions of state_setup.h with the layout
// values set as for the table the options chose.

#include "support/state_setup.h"

#include <cstdint>

// StartFreshState, then the table laid out, as the options dialog and the image loading leave
// G.
void StartFreshGame(const GameOptions& options = {});
// StartFreshGame, then a deal shuffled by the seed (see DealSeed).
void DealShuffled(const GameOptions& options, uint32_t seed);
