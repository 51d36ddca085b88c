#include "engine/frame_logic.h"

#include "engine/dealing.h"
#include "engine/hint_key.h"
#include "engine/human_turn.h"
#include "engine/keyboard_play.h"
#include "engine/phase_machine.h"
#include "engine/undo.h"
#include "motion/trick_flights.h"
#include "rules/game_state.h"

namespace {

// A left click, Space or Enter while the cards are dealt lands them all at once. The press that
// did it acts on nothing else while it is held: the pass may begin at the human's seat, and the
// held button would mark the card under the pointer. A button or key already held when the deal
// began (the one that left the score page) is no new press.
bool HurriedTheDeal(const FrameInput& input) {
    if (!G.DealMayBeHurried) return false;
    const bool clicked = input.LeftButton && !G.LeftButtonHeld;
    G.LeftButtonHeld = input.LeftButton;
    if (!input.LeftButton && !input.ChooseKey) G.HurryPressHeld = false;
    if (InPhase(PhaseDealing) && (clicked || ChooseKeyPressed(input))) {
        HurryDeal();
        G.HurryPressHeld = true;
    }
    if (!G.HurryPressHeld) return false;
    HoldPlayKeys(input);
    return true;
}

} // namespace

void ReactToInput(const FrameInput& input) {
    ForgetClosedMoments();
    const bool undoPressed = input.UndoKey && !G.UndoKeyHeld;
    G.UndoKeyHeld = input.UndoKey;
    // The frame then shows the table as it was; the keys and the mouse act from the next one.
    if (undoPressed && TakeBackLastChoice()) return;

    if (HurriedTheDeal(input)) {
        G.ClickedSlot = -1;
        return;
    }
    // The hand may be sorted only while the human still holds all thirteen cards.
    if (input.ReorderKey && (InPhase(PhaseSelectDiscard) || InPhase(PhaseNormalPlay)) &&
        G.HandCount0 > 12 && G.CurrentSeat == 0 && !AnyCardMoving()) {
        G.PhaseBeforeReorder = G.GamePhase;
        G.GamePhase = PhaseGatherHand;
    }

    G.ClickedSlot = -1;

    if (input.LeftButton) {
        if (InPhase(PhaseEndOfMatch))
            NewDeal();
        else if (HumanMayAct())
            G.ClickedSlot = PickAtMouse(input.MouseX, input.MouseY);
    }

    if (input.RightButton && InPhase(PhaseSelectDiscard) && HumanMayAct())
        UnmarkAtMouse(input.MouseX, input.MouseY);

    ReactToPlayKeys(input);
    ReactToHintKey(input);
}

void StartHumanChoice() {
    if (G.ClickedSlot < 0) return;
    if (InPhase(PhaseSelectDiscard))
        ConfirmPass();
    else
        PlayToTable(G.Hand0[G.ClickedSlot]);
}

void RunFrameLogic(const FrameInput& input) {
    ReactToInput(input);
    PhaseStep();
    StartHumanChoice();
}
