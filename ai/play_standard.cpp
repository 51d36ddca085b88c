#include "ai/play_choice.h"
#include "ai/play_steps.h"

#include "rules/card_queries.h"

// Each for himself: stay below the trick with the highest-standing card and throw points; when
// the card would win, avoid points on the table and on the card. The last player, who wins
// whatever follows, wins with the highest-standing card. Hearts are led only without the ace of
// spades in hand, which would otherwise risk catching the queen.
CardRatings RatePlayStandard(const GameState& g, int n, const HandView& hand) {
    CardRatings ratings = RateCardFacts(g, n, hand);
    const int k = g.TableCount;
    const bool aceOfSpades = HoldsAceOfSpades(n, hand);
    const float tablePoints = static_cast<float>(TrickPoints(g));

    for (int i = 0; i < n; ++i) {
        CardRating& r = ratings[i];
        const int card = hand[i].Card;
        const float cardPoints = PerCardPoint * static_cast<float>(r.Points);
        if (k == 0) {
            r.Rating = -r.Base;
            if (IsHeart(card))
                r.Rating = aceOfSpades ? r.Rating - LeadAdjustment : r.Rating + LeadAdjustment;
        } else if (k < 3) {
            if (r.WinsNow) {
                r.Rating = -r.Base - PerTablePoint * tablePoints;
                if (AceOfSpadesAtRisk(g, card, n, hand)) r.Rating = r.Rating - AceOfSpadesRisk;
                r.Rating = r.Rating - cardPoints;
            } else {
                r.Rating = r.Base + cardPoints;
            }
        } else {
            r.Rating =
                r.WinsNow ? r.Base - PerTablePoint * tablePoints - cardPoints : r.Base + cardPoints;
        }
    }
    ForbidIllegalCards(g, n, hand, ratings);
    return ratings;
}
