/*
 * Finds the first rule that forbids the human's card and supplies the line to show for it.
 * RefusalOf tests the deal's opening lead first, then following suit, then the limits on leading,
 * so the order of tests decides which reason is given when several apply.
 */
#include "rules/play_refusal.h"

#include "rules/card_queries.h"
#include "rules/trick_rules.h"

namespace {

bool HumanHoldsSuit(const GameState& g, Suit suit) {
    for (int slot = 0; slot < CardsPerHand; ++slot)
        if (g.Hand0[slot].Visible && SuitOf(g.Hand0[slot].Card) == suit) return true;
    return false;
}

} // namespace

PlayRefusal RefusalOf(const GameState& g, const CardSprite& sprite) {
    const int card = sprite.Card;
    const bool following = g.TableCount > 0;
    if (!following && NoTrickTakenYet(g) && !IsTwoOfClubs(card))
        return PlayRefusal::TwoOfClubsLeads;
    if (following) {
        const Suit led = SuitOf(g.TableCards[0].Card);
        // A player who cannot follow may throw anything, hearts included.
        if (SuitOf(card) != led && HumanHoldsSuit(g, led)) return PlayRefusal::FollowSuit;
        return PlayRefusal::None;
    }
    // Both limits below lift once HoldsNonPenaltyCard finds nothing in hand 0, so a player is not
    // left without a lead.
    const bool otherCardsHeld = HoldsNonPenaltyCard(g, g.HandCards0, g.HandCount0);
    // Tested before the hearts rule, so this reason wins when both would refuse the card.
    if (g.KoupesGame && IsPenaltyCard(card, true) && otherCardsHeld)
        return PlayRefusal::PenaltyLedLast;
    if (IsHeart(card) && !g.HeartsBroken && otherCardsHeld) return PlayRefusal::HeartsNotBroken;
    return PlayRefusal::None;
}

const char* RefusalText(PlayRefusal refusal) {
    switch (refusal) {
    case PlayRefusal::FollowSuit:
        return "Follow the suit led";
    case PlayRefusal::HeartsNotBroken:
        return "Hearts are not broken yet";
    case PlayRefusal::TwoOfClubsLeads:
        return "The two of clubs leads";
    case PlayRefusal::PenaltyLedLast:
        return "Lead hearts and QS last";
    case PlayRefusal::None:
        break;
    }
    return "";
}
