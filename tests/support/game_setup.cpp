/*
 * Builds each start on the one before: state, then layout, then seeded deal.
 */
#include "support/game_setup.h"

#include "motion/table_layout.h"

void StartFreshGame(const GameOptions& options) {
    StartFreshState(options);
    SetUpTableLayout();
}

void DealShuffled(const GameOptions& options, uint32_t seed) {
    StartFreshGame(options);
    DealSeed(seed);
}
