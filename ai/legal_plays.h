#pragma once
// The cards a seat may play now, by the rules the computer players keep, in hand order. Asking
// changes nothing (unlike the human's click test, which breaks hearts when it meets one).

#include "rules/game_state.h"

#include <array>

// Writes the legal cards into `legal` and returns how many there are.
int LegalPlays(const GameState& g, int seat, std::array<int, 16>& legal);
