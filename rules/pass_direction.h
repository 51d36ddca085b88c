#pragma once
// Where this deal's passed cards go: the rotating pass sends them left, right, across, or not at
// all.

#include "rules/game_state.h"

enum class PassDirection { Left, Right, Across, Hold };

PassDirection CurrentPassDirection(const GameState& g);
