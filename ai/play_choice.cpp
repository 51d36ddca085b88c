/*
 * Picks a seat's card in two steps, rating the whole hand by the rules of the game in play and
 * then taking the first highest rating.
 */
#include "ai/play_choice.h"

#include "ai/play_steps.h"

int ChooseComputerCard(const GameState& g, int seat) {
    if (seat < 1 || seat > 3) return 0;
    return ChooseCardForSeat(g, seat);
}

int ChooseCardForSeat(const GameState& g, int seat) {
    HandView hand;
    int n = 0;
    // Without a hand view there is nothing to rate.
    if (!HandViewOfSeat(g, seat, hand, n)) return 0;
    return g.StandardGame ? ChoosePlayStandard(g, n, hand) : ChoosePlayPartnership(g, n, hand);
}

int ChoosePlayStandard(const GameState& g, int n, const HandView& hand) {
    return FirstHighestRating(n, hand, RatePlayStandard(g, n, hand));
}

int ChoosePlayPartnership(const GameState& g, int n, const HandView& hand) {
    return FirstHighestRating(n, hand, RatePlayPartnership(g, n, hand));
}
