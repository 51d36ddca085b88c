#include "ai/legal_plays.h"

#include "ai/play_steps.h"

int LegalPlays(const GameState& g, int seat, std::array<int, 16>& legal) {
    HandView hand;
    int n = 0;
    if (!HandViewOfSeat(g, seat, hand, n)) return 0;
    // The same rule by rule forbidding the players' ratings go through, on ratings all level.
    CardRatings ratings{};
    ForbidIllegalCards(g, n, hand, ratings);
    int m = 0;
    for (int i = 0; i < n; ++i)
        if (ratings[i].Rating == 0) legal[m++] = hand[i].Card;
    return m;
}
