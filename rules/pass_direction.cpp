/*
 * Chooses the deal's pass direction from the game's options and deal number, and turns a direction
 * into a seat offset.
 */
#include "rules/pass_direction.h"

PassDirection CurrentPassDirection(const GameState& g) {
    if (g.KoupesGame) return PassDirection::Hold;
    if (!g.RotatePass || g.DealOfMatch < 1) return PassDirection::Left;
    // Deal 1 of the match passes left, deal 2 right, deal 3 across, deal 4 holds, and again.
    constexpr PassDirection Cycle[] = {PassDirection::Left, PassDirection::Right,
                                       PassDirection::Across, PassDirection::Hold};
    // Deal 6 gives (6 - 1) % 4 = 1, a right pass; the check for deals below 1 keeps the index from
    // going negative.
    return Cycle[(g.DealOfMatch - 1) % 4];
}

int ReceiverOffset(PassDirection direction) {
    switch (direction) {
    case PassDirection::Left:
        return 3;
    case PassDirection::Right:
        return 1;
    case PassDirection::Across:
        return 2;
    case PassDirection::Hold:
        break;
    }
    return 0;
}
