#include "rules/pass_direction.h"

// Every deal passes to the next seat in turn order, the player's left.
PassDirection CurrentPassDirection(const GameState& /*g*/) {
    return PassDirection::Left;
}
