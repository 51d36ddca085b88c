#include "ai/play_choice.h"

#include "ai/play_steps.h"

int ChooseComputerCard(int& seat) {
    if (seat < 1 || seat > 3) return 0;
    const std::array<int, 16>* cards = HandCardsOfSeat(seat);
    const int* count = HandCountOfSeat(seat);
    if (cards == nullptr || count == nullptr) return 0;
    int n = *count;
    HandView hand{};
    for (int i = 0; i < n; ++i)
        hand[i].Card = (*cards)[i];
    return G.StandardGame ? ChoosePlayStandard(n, hand) : ChoosePlayPartnership(n, hand);
}

int ChoosePlayStandard(int& n, const HandView& hand) {
    return FirstHighestRating(n, hand, RatePlayStandard(n, hand));
}

int ChoosePlayPartnership(int& n, const HandView& hand) {
    return FirstHighestRating(n, hand, RatePlayPartnership(n, hand));
}
