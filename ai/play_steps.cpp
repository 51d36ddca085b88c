#include "ai/play_steps.h"

#include "engine/trick_rules.h"

namespace {

bool NoTrickTakenYet() {
    for (int pile = 0; pile < 4; ++pile)
        if (PileCountOf(pile) != 0) return false;
    return true;
}

bool IsHeart(int card) {
    return G.CardSuit[card] == Hearts;
}
bool IsQueenOfSpades(int card) {
    return G.CardSuit[card] == Spades && G.CardRank[card] == 12;
}
bool IsTwoOfClubs(int card) {
    return G.CardSuit[card] == Clubs && G.CardRank[card] == 2;
}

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
        const int ledSuit = G.CardSuit[G.TableCards[0].Card];
        ForbidWhere(n, hand, ratings, [&](int card) { return G.CardSuit[card] != ledSuit; });
    }
    if (!G.KoupesGame && k == 0 && (NoTrickTakenYet() || !G.HeartsBroken) &&
        HoldsNonPenaltyCard(cards, n)) {
        ForbidWhere(n, hand, ratings, IsHeart);
    }
    if (G.KoupesGame && k == 0 && HoldsNonPenaltyCard(cards, n)) {
        ForbidWhere(n, hand, ratings,
                    [](int card) { return IsHeart(card) || IsQueenOfSpades(card); });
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
