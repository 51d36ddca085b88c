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

CardRatings RateCardFacts(int n, const HandView& hand) {
    CardRatings ratings{};
    for (int i = 0; i < n; ++i) {
        const int card = hand[i].Card;
        ratings[i].Points = CardPoints(card);
        ratings[i].Base = BaseScore(card, n, hand);
        ratings[i].WinsNow = WouldWinTrick(card);
    }
    return ratings;
}

void ForbidIllegalCards(int n, const HandView& hand, CardRatings& ratings) {
    const int k = G.TableCount;
    std::array<int, 16> cards{};
    for (int i = 0; i < n; ++i)
        cards[i] = hand[i].Card;

    if (k > 0 && HoldsLedSuit(n, hand)) {
        const Suit ledSuit = SuitOf(G.TableCards[0].Card);
        ForbidWhere(n, hand, ratings, [&](int card) { return SuitOf(card) != ledSuit; });
    }
    if (!G.KoupesGame && k == 0 && (NoTrickTakenYet() || !G.HeartsBroken) &&
        HoldsNonPenaltyCard(cards, n)) {
        ForbidWhere(n, hand, ratings, IsHeart);
    }
    if (G.KoupesGame && k == 0 && HoldsNonPenaltyCard(cards, n)) {
        ForbidWhere(n, hand, ratings, [](int card) { return IsPenaltyCard(card, G.KoupesGame); });
    }
    if (k == 0 && NoTrickTakenYet()) {
        ForbidWhere(n, hand, ratings, [](int card) { return !IsTwoOfClubs(card); });
    }
}

int FirstHighestRating(int n, const HandView& hand, const CardRatings& ratings) {
    float highest = SearchStart;
    for (int i = 0; i < n; ++i)
        if (ratings[i].Rating > highest) highest = ratings[i].Rating;
    for (int i = 0; i < n; ++i)
        if (ratings[i].Rating == highest) return hand[i].Card;
    return hand[0].Card;
}
