#include "ai/play_choice.h"
#include "ai/play_steps.h"

#include "rules/card_queries.h"

// Two teams of opposite seats: the cards at table positions 0 and 2 are one team's, 1 and 3 the
// other's. Points go gladly onto a trick an opponent is winning and never onto the partner's;
// leads favour low spades to draw the queen out, unless the seat holds the ace itself.
CardRatings RatePlayPartnership(const GameState& g, int n, const HandView& hand) {
    CardRatings ratings = RateCardFacts(g, n, hand);
    const int k = g.TableCount;
    const bool aceOfSpades = HoldsAceOfSpades(n, hand);
    const float tablePoints = static_cast<float>(TrickPoints(g));
    const int winning = WinningPosition(g);

    for (int i = 0; i < n; ++i) {
        CardRating& r = ratings[i];
        const int card = hand[i].Card;
        const float cardPoints = PerCardPoint * static_cast<float>(r.Points);
        if (k == 0) {
            r.Rating = -r.Base;
            if (SuitOf(card) == Suit::Spades) {
                if (aceOfSpades)
                    r.Rating = r.Rating - LeadAdjustment;
                else if (StrengthOf(card) < AceStrength)
                    r.Rating = r.Rating + LeadAdjustment;
            }
        } else if (r.WinsNow) {
            // Playing last, the seat takes the trick whatever follows.
            const float standing = k < 3 ? -r.Base : r.Base;
            r.Rating = standing - PerTablePoint * tablePoints - cardPoints;
        } else {
            // The partner led position 0 when the seat plays third and played position 1 when
            // it plays last; second to play, only an opponent's card lies on the table.
            const bool partnerWinning = (k == 2 && winning == 0) || (k == 3 && winning == 1);
            r.Rating = partnerWinning ? r.Base - cardPoints : r.Base + cardPoints;
        }
    }
    ForbidIllegalCards(g, n, hand, ratings);
    return ratings;
}
