#include "engine/human_turn.h"

#include "engine/undo.h"
#include "motion/card_movement.h"
#include "platform/tick_count.h"
#include "rules/game_state.h"
#include "rules/play_refusal.h"
#include "rules/trick_rules.h"

namespace {

bool StrictlyInside(float left, float top, int width, int height, int mx, int my) {
    const float x = static_cast<float>(mx);
    const float y = static_cast<float>(my);
    return left < x && x < left + static_cast<float>(width) && top < y &&
           y < top + static_cast<float>(height);
}

// The table says why a card stays in the hand, for a while after the click or key.
void NoteRefusal(const CardSprite& card) {
    G.RefusedPlay = static_cast<int>(RefusalOf(G, card));
    G.RefusedTick = GetTickCount();
}

} // namespace

bool HumanMayAct() {
    return G.CurrentSeat == 0 && !G.HumanDone;
}

int PickCard(int slot) {
    if (G.HumanDone) return -1;
    CardSprite& card = G.Hand0[slot];
    if (G.GamePhase == PhaseNormalPlay) {
        if (!IsLegalPlay(card)) {
            NoteRefusal(card);
            return -1;
        }
        G.RefusedPlay = 0;
        KeepMoment();
        G.HumanCommitted = true;
        G.HumanDone = true;
        return slot;
    }
    if (G.GamePhase == PhaseSelectDiscard) {
        if (!card.Selected) KeepMoment();
        card.Selected = true;
        return slot;
    }
    return -1;
}

int PickAtMouse(int mx, int my) {
    // Later slots are drawn over earlier ones, so the topmost card is tried first.
    int topRefused = -1;
    for (int slot = 12; slot >= 0; --slot) {
        const CardSprite& card = G.Hand0[slot];
        if (!card.Visible || card.Moving) continue;
        if (!StrictlyInside(card.X, card.Y, card.Width, card.Height, mx, my)) continue;
        // A refused card lets the scan go on: a legal card under it and under the pointer is
        // played instead.
        if (PickCard(slot) >= 0) return slot;
        if (topRefused < 0 && G.GamePhase == PhaseNormalPlay && !G.HumanDone) topRefused = slot;
    }
    // The reason told is that of the card the player sees under the pointer.
    if (topRefused >= 0) NoteRefusal(G.Hand0[topRefused]);
    return -1;
}

void UnmarkCard(int slot) {
    if (G.GamePhase == PhaseSelectDiscard) G.Hand0[slot].Selected = false;
}

void UnmarkAtMouse(int mx, int my) {
    for (int slot = 12; slot >= 0; --slot) {
        const CardSprite& card = G.Hand0[slot];
        if (!card.Visible || card.Moving) continue;
        if (!StrictlyInside(static_cast<float>(card.HomeX), static_cast<float>(card.HomeY),
                            card.Width, card.Height, mx, my))
            continue;
        UnmarkCard(slot);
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
