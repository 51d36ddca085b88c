#include "rules/pass_exchange.h"

#include "rules/trick_rules.h"

namespace {

// A seat's row of SeatInfo keeps the hand slots it passes from here on.
constexpr int PassedSlotColumn = 9;

CardSprite& PassSlotOf(GameState& g, int seat, int i) {
    return (*HandOfSeat(g, seat))[g.SeatInfo[seat][PassedSlotColumn + i]];
}

} // namespace

void ExchangePassesOnState(GameState& g, int receiverOffset) {
    // Read every passed card before any slot is written: a receiver's slots are its own pass.
    std::array<std::array<int, 3>, 4> passed{};
    for (int seat = 0; seat < 4; ++seat)
        for (int i = 0; i < 3; ++i)
            passed[seat][i] = PassSlotOf(g, seat, i).Card;
    for (int seat = 0; seat < 4; ++seat) {
        const int receiver = (seat + receiverOffset) % 4;
        for (int i = 0; i < 3; ++i)
            PassSlotOf(g, receiver, i).Card = passed[seat][i];
    }
    for (int seat = 0; seat < 4; ++seat)
        RebuildHandCards(g, seat);
}
