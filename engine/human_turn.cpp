#include "engine/human_turn.h"

#include "engine/game_state.h"
#include "engine/trick_rules.h"
#include "presentation/card_movement.h"

namespace {

bool StrictlyInside(float left, float top, int width, int height, int mx, int my) {
    const float x = static_cast<float>(mx);
    const float y = static_cast<float>(my);
    return left < x && x < left + static_cast<float>(width) && top < y &&
           y < top + static_cast<float>(height);
}

} // namespace

int PickAtMouse(int mx, int my) {
    if (G.HumanDone) return -1;
    // Later slots are drawn over earlier ones, so the topmost card is tried first.
    for (int slot = 12; slot >= 0; --slot) {
        CardSprite& card = G.Hand0[slot];
        if (!card.Visible || card.Moving) continue;
        if (!StrictlyInside(card.X, card.Y, card.Width, card.Height, mx, my)) continue;
        if (G.GamePhase == PhaseNormalPlay) {
            // A refused card lets the scan go on: a legal card under it and under the pointer
            // is played instead.
            if (!IsLegalPlay(card)) continue;
            G.HumanCommitted = true;
            G.HumanDone = true;
            return slot;
        }
        if (G.GamePhase == PhaseSelectDiscard) {
            card.Selected = true;
            return slot;
        }
    }
    return -1;
}

void UnmarkAtMouse(int mx, int my) {
    for (int slot = 12; slot >= 0; --slot) {
        CardSprite& card = G.Hand0[slot];
        if (!card.Visible || card.Moving) continue;
        if (!StrictlyInside(static_cast<float>(card.HomeX), static_cast<float>(card.HomeY),
                            card.Width, card.Height, mx, my))
            continue;
        if (G.GamePhase == PhaseSelectDiscard) card.Selected = false;
        return;
    }
}

int CountPassMarks() {
    int marks = 0;
    for (int slot = 0; slot < 13; ++slot)
        if (G.Hand0[slot].Selected) ++marks;
    return marks;
}

void ConfirmPass() {
    if (CountPassMarks() != 3) return;
    int column = 9;
    for (int slot = 0; slot < 13; ++slot) {
        if (!G.Hand0[slot].Selected) continue;
        G.SeatInfo[0][column++] = slot;
        G.Hand0[slot].Selected = false;
    }
    G.HumanCommitted = true;
    G.HumanDone = true;
    StartPassOut(G.CurrentSeat);
}
