#pragma once
// The pass exchange on a state alone, without flights: what a search plays through. Every seat's
// three passed cards go to the seat `receiverOffset` places on in ascending numbers and land in
// that seat's own pass slots, in the order they were chosen; the card lists follow.

#include "rules/game_state.h"

// The left pass, to the next seat in turn order (0 to 3, 3 to 2, 2 to 1, 1 to 0).
inline constexpr int LeftPassOffset = 3;

void ExchangePassesOnState(GameState& g, int receiverOffset);
