#include "engine/keyboard_play.h"

#include "engine/dealing.h"
#include "engine/frame_input.h"
#include "engine/human_turn.h"
#include "engine/phase_machine.h"
#include "rules/game_state.h"

#include <array>

namespace {

enum PlayKey { FocusLeft, FocusRight, Choose, Unmark };

// The nearest slot holding a visible card from `from` in the direction of `step`, `from`
// itself not counted; -1 when there is none.
int NextVisibleSlot(int from, int step) {
    for (int slot = from + step; slot >= 0 && slot <= 12; slot += step)
        if (G.Hand0[slot].Visible) return slot;
    return -1;
}

// The focus stays on its card while the card is in the hand; once it has gone (played or
// passed), the focus moves to the next card on its right, or else on its left.
void KeepFocusOnACard() {
    if (G.FocusSlot >= 0 && G.Hand0[G.FocusSlot].Visible) return;
    int slot = NextVisibleSlot(G.FocusSlot, 1);
    if (slot < 0) slot = NextVisibleSlot(G.FocusSlot < 0 ? 13 : G.FocusSlot, -1);
    if (slot >= 0) G.FocusSlot = slot;
}

void MoveFocus(int step) {
    if (const int slot = NextVisibleSlot(G.FocusSlot, step); slot >= 0) G.FocusSlot = slot;
}

std::array<bool, 4> PlayKeysDown(const FrameInput& input) {
    return {input.FocusLeftKey, input.FocusRightKey, input.ChooseKey, input.UnmarkKey};
}

} // namespace

bool ChooseKeyPressed(const FrameInput& input) {
    return input.ChooseKey && !G.PlayKeysHeld[Choose];
}

void HoldPlayKeys(const FrameInput& input) {
    G.PlayKeysHeld = PlayKeysDown(input);
}

void ReactToPlayKeys(const FrameInput& input) {
    const std::array<bool, 4> down = PlayKeysDown(input);
    std::array<bool, 4> pressed{};
    bool anyPressed = false;
    for (int key = 0; key < 4; ++key) {
        pressed[key] = down[key] && !G.PlayKeysHeld[key];
        anyPressed = anyPressed || pressed[key];
    }
    G.PlayKeysHeld = down;
    // A frame that shows stays on a card: once its card has left the hand (and the passed
    // cards that may take its place have come), it moves on by itself.
    if (G.FocusShown && !AnyCardMoving()) KeepFocusOnACard();

    if (!anyPressed) {
        // The mouse takes over again as soon as it moves.
        if (input.MouseX != G.FocusPointerX || input.MouseY != G.FocusPointerY)
            G.FocusShown = false;
        return;
    }
    G.FocusPointerX = input.MouseX;
    G.FocusPointerY = input.MouseY;

    if (pressed[Choose] && G.GamePhase == PhaseEndOfMatch) {
        NewDeal();
        return;
    }
    const bool wasShown = G.FocusShown;
    G.FocusShown = true;
    KeepFocusOnACard();
    // A key while the frame is hidden shows where the focus is, and does nothing else.
    if (!wasShown || G.FocusSlot < 0) return;

    if (pressed[FocusLeft]) MoveFocus(-1);
    if (pressed[FocusRight]) MoveFocus(1);

    // A card in flight is not there to be chosen, as for the mouse.
    if (G.Hand0[G.FocusSlot].Moving || !HumanMayAct()) return;
    if (pressed[Choose])
        if (const int slot = PickCard(G.FocusSlot); slot >= 0) G.ClickedSlot = slot;
    if (pressed[Unmark] && G.GamePhase == PhaseSelectDiscard) UnmarkCard(G.FocusSlot);
}
