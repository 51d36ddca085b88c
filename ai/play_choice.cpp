#include "ai/play_choice.h"

#include "ai/play_steps.h"

int ChooseComputerCard(const GameState& g, int seat) {
    if (seat < 1 || seat > 3) return 0;
    return ChooseCardForSeat(g, seat);
}

int ChooseCardForSeat(const GameState& g, int seat) {
    const std::array<int, 16>* cards = HandCardsOfSeat(g, seat);
    const int* count = HandCountOfSeat(g, seat);
    if (cards == nullptr || count == nullptr) return 0;
    const int n = *count;
    HandView hand{};
    for (int i = 0; i < n; ++i)
        hand[i].Card = (*cards)[i];
    return g.StandardGame ? ChoosePlayStandard(g, n, hand) : ChoosePlayPartnership(g, n, hand);
}

int ChoosePlayStandard(const GameState& g, int n, const HandView& hand) {
    return FirstHighestRating(n, hand, RatePlayStandard(g, n, hand));
}

int ChoosePlayPartnership(const GameState& g, int n, const HandView& hand) {
    return FirstHighestRating(n, hand, RatePlayPartnership(g, n, hand));
}
