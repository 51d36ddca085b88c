#include "ai/pass_choice.h"

#include "rules/card_queries.h"

#include <cmath>

namespace {

// What a held ace of each suit is worth when passing; hearts are by far the most dangerous.
constexpr float SuitPassBase[SuitCount] = {102, 5000, 100, 96}; // clubs, hearts, spades, diamonds

constexpr float HeldBelow = 0.8f;    // each held card above in the suit
constexpr float MissingBelow = 0.4f; // each missing card above in the suit

// A seat's row of SeatInfo keeps the three passed cards' ids from this column on, and their hand
// positions from the other.
constexpr int PassedCardColumn = 5;
constexpr int PassedPositionColumn = 9;

struct PassPlace {
    float Value = -1000;
    int Position = 0;
};

} // namespace

int FindHandCard(int strength, Suit suit, const HandView& hand) {
    for (int p = 0; p < CardsPerHand; ++p) {
        const int card = hand[p].Card;
        if (SuitOf(card) == suit && StrengthOf(card) == strength) return p;
    }
    return -1;
}

std::array<int, 16> RatePassCards(const HandView& hand) {
    // Walking down each suit from the ace, a held card inherits a value that shrinks less for
    // the cards held above it than for the gaps: high cards with few gaps above are dangerous.
    std::array<int, 16> passRating{};
    for (Suit suit : AllSuits) {
        float v = SuitPassBase[SuitNumber(suit)];
        for (int strength = AceStrength; strength >= TwoStrength; --strength) {
            const int p = FindHandCard(strength, suit, hand);
            if (p >= 0) {
                passRating[p] = static_cast<int>(std::nearbyint(v));
                v = v * HeldBelow;
            } else {
                v = v * MissingBelow;
            }
        }
    }
    return passRating;
}

void ChoosePassCards(GameState& g, int seat) {
    const int s = seat;
    const std::array<int, 16>& list = *HandCardsOfSeat(g, s);
    const int n = *HandCountOfSeat(g, s);
    HandView hand{};
    for (int i = 0; i < n; ++i)
        hand[i].Card = list[i];

    const std::array<int, 16> passRating = RatePassCards(hand);

    // Keep the three highest, later positions winning ties. The queen of spades jumps to the
    // front whenever it is met, so it goes unless three later cards rate at least as high.
    PassPlace first, second, third;
    for (int i = 0; i < CardsPerHand; ++i) {
        const float r = static_cast<float>(passRating[i]);
        if (r >= first.Value || IsQueenOfSpades(hand[i].Card)) {
            third = second;
            second = first;
            first = {r, i};
        } else if (r >= second.Value) {
            third = second;
            second = {r, i};
        } else if (r >= third.Value) {
            third = {r, i};
        }
    }

    std::array<int, 14>& row = g.SeatInfo[s];
    const HandSlots& slots = *HandOfSeat(g, s);
    const PassPlace* places[3] = {&first, &second, &third};
    for (int k = 0; k < 3; ++k) {
        row[PassedPositionColumn + k] = places[k]->Position;
        row[PassedCardColumn + k] = slots[places[k]->Position].Card;
    }
}
