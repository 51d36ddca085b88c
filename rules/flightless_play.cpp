/*
 * Plays cards directly on the game state: a card leaves the hand for the table, and the fourth one
 * settles the trick and hands its cards to the winner. Deal points are then summed from the cards
 * taken.
 */
#include "rules/flightless_play.h"

#include "rules/card_queries.h"
#include "rules/scoring.h"
#include "rules/trick_rules.h"

namespace {

// In the standard game each seat has its own pile and list. Otherwise seats 1 and 3 share pile 2
// and list 1, seats 0 and 2 pile 0 and list 0.
void TakeTrick(GameState& g, int winner) {
    const bool theyWon = !g.StandardGame && (winner == 1 || winner == 3);
    const int pile = g.StandardGame ? winner : theyWon ? 2 : 0;
    const int list = g.StandardGame ? winner : theyWon ? 1 : 0;
    PileSprites& sprites = PileOf(g, pile);
    int& pileCount = PileCountOf(g, pile);
    CardList& taken = TakenOf(g, list);
    int& takenCount = TakenCountOf(g, list);
    for (int i = 0; i < g.TableCount; ++i) {
        sprites[pileCount++].Card = g.TableCards[i].Card;
        taken[takenCount++] = g.TableCards[i].Card;
    }
    g.TableCount = 0;
    g.TableIdCount = 0;
}

} // namespace

void PlayCardWithoutFlight(GameState& g, int seat, int card) {
    std::array<int, 16>& cards = *HandCardsOfSeat(g, seat);
    int& count = *HandCountOfSeat(g, seat);
    int at = 0;
    // The card must be in this hand, as the count drops by one regardless. Closing the gap keeps
    // the other cards in order.
    while (at < count && cards[at] != card)
        ++at;
    for (int i = at; i + 1 < count; ++i)
        cards[i] = cards[i + 1];
    --count;

    g.TableCards[g.TableCount++].Card = card;
    g.TableCardIds[g.TableIdCount++] = card;
    if (IsHeart(card)) g.HeartsBroken = true;
    g.PlayedBySeat[card] = seat + 1;
    ++g.PlayedCount;
    if (g.TableCount < 4) {
        g.CurrentSeat = (seat + 3) % 4;
        return;
    }
    // With seat 2 playing last, the order was 1, 0, 3, 2, so best 1 gives (2 + 3 - 1) % 4 = seat
    // 0.
    int best = 0;
    for (int p = 1; p < 4; ++p)
        if (CardBeats(g, g.TableCards[p].Card, g.TableCards[best].Card)) best = p;
    // The seats play in descending numbers: position p was played p seats above this one.
    const int winner = (seat + 3 - best) % 4;
    // Comes after the comparison, since it empties the table.
    TakeTrick(g, winner);
    g.CurrentSeat = winner;
}

int SeatHoldingTwoOfClubs(const GameState& g) {
    for (int seat = 0; seat < 4; ++seat) {
        const std::array<int, 16>& cards = *HandCardsOfSeat(g, seat);
        for (int i = 0; i < *HandCountOfSeat(g, seat); ++i)
            if (IsTwoOfClubs(cards[i])) return seat;
    }
    // Also the answer when no hand holds the card.
    return 0;
}

std::array<int, 4> DealPointsOnState(const GameState& g) {
    std::array<int, 4> sums{};
    for (int n = 0; n < 4; ++n) {
        const CardList& taken = TakenOf(g, n);
        for (int i = 0; i < TakenCountOf(g, n); ++i)
            sums[n] += CardPoints(g, taken[i]);
    }
    // Team totals fill the first two places; the rest stay zero.
    if (!g.StandardGame) {
        const std::array<int, 2> teams = TeamDealPoints(sums[0], sums[1]);
        return {teams[0], teams[1], 0, 0};
    }
    for (int& points : sums)
        points = StandardDealPoints(points);
    return sums;
}
