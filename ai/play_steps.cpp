/*
 * Supplies what surrounds the rating in a card choice: the facts of each card beforehand, then the
 * legal-play rules and the pick. Ratings must be complete before the rules run, because forbidding
 * overwrites a rating and one written later would make the card playable again.
 */
#include "ai/play_steps.h"

#include "rules/card_queries.h"
#include "rules/scoring.h"
#include "rules/trick_rules.h"

namespace {

constexpr float Forbidden = -150000;
// Below every rating, forbidden ones included.
constexpr float SearchStart = -500000;

template <typename Rule>
void ForbidWhere(int n, const HandView& hand, CardRatings& ratings, Rule forbids) {
    for (int i = 0; i < n; ++i)
        if (forbids(hand[i].Card)) ratings[i].Rating = Forbidden;
}

} // namespace

CardRatings RateCardFacts(const GameState& g, int n, const HandView& hand) {
    CardRatings ratings{};
    for (int i = 0; i < n; ++i) {
        const int card = hand[i].Card;
        ratings[i].Points = CardPoints(g, card);
        ratings[i].Base = BaseScore(g, card, n, hand);
        ratings[i].WinsNow = WouldWinTrick(g, card);
    }
    return ratings;
}

void ForbidIllegalCards(const GameState& g, int n, const HandView& hand, CardRatings& ratings) {
    const int k = g.TableCount;
    std::array<int, 16> cards{};
    for (int i = 0; i < n; ++i)
        cards[i] = hand[i].Card;

    if (k > 0 && HoldsLedSuit(g, n, hand)) {
        const Suit ledSuit = SuitOf(g.TableCards[0].Card);
        ForbidWhere(n, hand, ratings, [&](int card) { return SuitOf(card) != ledSuit; });
    }
    // A hand without a non-penalty card skips this rule, so its hearts stay open to lead.
    if (!g.KoupesGame && k == 0 && (NoTrickTakenYet(g) || !g.HeartsBroken) &&
        HoldsNonPenaltyCard(g, cards, n)) {
        ForbidWhere(n, hand, ratings, IsHeart);
    }
    if (g.KoupesGame && k == 0 && HoldsNonPenaltyCard(g, cards, n)) {
        ForbidWhere(n, hand, ratings, [&g](int card) { return IsPenaltyCard(card, g.KoupesGame); });
    }
    // If the hand lacks the two of clubs, every entry drops to Forbidden and the tie gives the
    // first card.
    if (k == 0 && NoTrickTakenYet(g)) {
        ForbidWhere(n, hand, ratings, [](int card) { return !IsTwoOfClubs(card); });
    }
}

int FirstHighestRating(int n, const HandView& hand, const CardRatings& ratings) {
    // Ratings 3, 7, 7 give the second card; with n at 0 both loops are skipped and entry 0 is
    // returned.
    float highest = SearchStart;
    for (int i = 0; i < n; ++i)
        if (ratings[i].Rating > highest) highest = ratings[i].Rating;
    for (int i = 0; i < n; ++i)
        if (ratings[i].Rating == highest) return hand[i].Card;
    return hand[0].Card;
}
