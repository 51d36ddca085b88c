#pragma once
// Why the rules refuse the player's card: the same rules as IsLegalPlay, told as the reason that
// keeps the card in the hand, so the table can say it in one short line.

#include "rules/game_state.h"

enum class PlayRefusal : int {
    None = 0,
    FollowSuit,
    HeartsNotBroken,
    TwoOfClubsLeads,
    PenaltyLedLast
};

// The reason the human's `sprite` may not be played now; None for a card the rules allow. Reads
// the state and changes nothing (unlike IsLegalPlay, which breaks hearts on a discard).
PlayRefusal RefusalOf(const GameState& g, const CardSprite& sprite);

// The line the table shows for a reason; "" for None.
const char* RefusalText(PlayRefusal refusal);
