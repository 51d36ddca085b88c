#include "engine/hint_key.h"

#include "engine/expert_turns.h"
#include "engine/frame_input.h"
#include "engine/human_turn.h"
#include "engine/phase_machine.h"
#include "rules/game_state.h"

namespace {

constexpr int HumanSeat = 0;

bool MayHint(ExpertQuestion& question) {
    if (!G.WaitingForHuman || !HumanMayAct()) return false;
    if (InPhase(PhaseNormalPlay)) {
        question = ExpertQuestion::Play;
        return true;
    }
    if (InPhase(PhaseSelectDiscard)) {
        question = ExpertQuestion::Pass;
        return true;
    }
    return false;
}

// The slot the answer points at: the card to play, or the first card to pass not marked yet.
int SlotOfAnswer(ExpertQuestion question, const ExpertAnswer& answer) {
    if (question == ExpertQuestion::Pass) {
        for (int position : answer.Pass)
            if (G.Hand0[position].Visible && !G.Hand0[position].Selected) return position;
        return -1;
    }
    for (int slot = 0; slot < 13; ++slot)
        if (G.Hand0[slot].Visible && G.Hand0[slot].Card == answer.Card) return slot;
    return -1;
}

} // namespace

void ReactToHintKey(const FrameInput& input) {
    const bool pressed = input.HintKey && !G.HintKeyHeld;
    G.HintKeyHeld = input.HintKey;
    ExpertQuestion question = ExpertQuestion::Play;
    const bool mayHint = MayHint(question);
    if (pressed && mayHint) {
        AskExpert(question, HumanSeat);
        G.HintAsked = true;
    }
    if (!G.HintAsked) return;
    // The turn has passed (or the opponents have asked since): the hint is of no use now.
    if (!mayHint || !ExpertAsked(question, HumanSeat)) {
        if (ExpertAsked(question, HumanSeat)) ForgetExpertQuestion();
        G.HintAsked = false;
        return;
    }
    ExpertAnswer answer;
    if (!TakeExpertAnswer(question, HumanSeat, answer)) return;
    G.HintAsked = false;
    const int slot = SlotOfAnswer(question, answer);
    if (slot < 0) return;
    G.FocusSlot = slot;
    G.FocusShown = true;
    // The frame stays until the mouse moves, as after a play key.
    G.FocusPointerX = input.MouseX;
    G.FocusPointerY = input.MouseY;
}
