#pragma once
// Where this deal's passed cards go: the rotating pass sends them left, right, across, or not at
// all.

#include "rules/game_state.h"

enum class PassDirection { Left, Right, Across, Hold };

PassDirection CurrentPassDirection(const GameState& g);

// How many seats on, in ascending numbers, the receiver of a seat's passed cards sits. Turn order
// runs to the next lower number, so the left neighbour (the next seat in turn order) is three
// seats on and the right neighbour one; a deal without a pass sends nothing anywhere (0).
int ReceiverOffset(PassDirection direction);
