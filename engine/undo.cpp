#include "engine/undo.h"

#include "engine/expert_turns.h"
#include "engine/phase_machine.h"
#include "rules/random.h"

#include <array>

namespace {

// A deal's pass holds at most two marks that can be taken back; marking and unmarking again
// and again keeps the latest moments and lets the oldest go.
constexpr int MomentPlaces = 8;

struct MomentRing {
    std::array<KeptMoment, MomentPlaces> Places;
    int First = 0;
    int Count = 0;
};
MomentRing Moments;

KeptMoment& Place(int n) {
    return Moments.Places[(Moments.First + n) % MomentPlaces];
}

// The phase the game is in, or the one a pause holds up.
const std::string& PhaseUnderPause() {
    return InPhase(PhasePaused) ? G.PhaseBeforePause : G.GamePhase;
}

bool StillOpen(const GameState& moment) {
    const std::string& phase = PhaseUnderPause();
    if (moment.GamePhase == PhaseSelectDiscard) return phase == PhaseSelectDiscard && !G.HumanDone;
    // A played card: its trick lies on the table through the pause after the fourth card,
    // until the gather begins.
    if (phase == PhaseNormalPlay) return true;
    return InPhase(PhasePaused) && (phase == PhaseWeGathering || phase == PhaseTheyGathering);
}

} // namespace

void KeepMoment() {
    if (Moments.Count == MomentPlaces) {
        Moments.First = (Moments.First + 1) % MomentPlaces;
        --Moments.Count;
    }
    KeptMoment& moment = Place(Moments.Count++);
    moment.State = G;
    moment.Random = RandomGeneratorCopy();
}

void ForgetClosedMoments() {
    if (Moments.Count > 0 && !StillOpen(Place(Moments.Count - 1).State)) Moments.Count = 0;
}

bool TakeBackLastChoice() {
    ForgetClosedMoments();
    if (Moments.Count == 0) return false;
    const KeptMoment& moment = Place(--Moments.Count);
    const bool pauseKeyLatch = G.PauseKeyLatch;
    const std::array<bool, 4> playKeysHeld = G.PlayKeysHeld;
    const bool undoKeyHeld = G.UndoKeyHeld;
    const bool hintKeyHeld = G.HintKeyHeld;
    const bool leftButtonHeld = G.LeftButtonHeld;
    const bool hurryPressHeld = G.HurryPressHeld;
    G = moment.State;
    G.PauseKeyLatch = pauseKeyLatch;
    G.PlayKeysHeld = playKeysHeld;
    G.UndoKeyHeld = undoKeyHeld;
    G.HintKeyHeld = hintKeyHeld;
    G.LeftButtonHeld = leftButtonHeld;
    G.HurryPressHeld = hurryPressHeld;
    RestoreRandomGenerator(moment.Random);
    // An expert's search asked after the choice answers a moment that no longer is.
    ForgetExpertQuestion();
    return true;
}

int KeptMomentCount() {
    return Moments.Count;
}

const KeptMoment* LatestMoment() {
    return Moments.Count == 0 ? nullptr : &Place(Moments.Count - 1);
}

void MakeRoomForMoments() {
    Moments.Count = 0;
    for (KeptMoment& moment : Moments.Places) {
        moment.State = G;
        moment.State.GamePhase.reserve(G.GamePhase.capacity());
        moment.State.PhaseBeforePause.reserve(G.PhaseBeforePause.capacity());
        moment.State.PhaseBeforeReorder.reserve(G.PhaseBeforeReorder.capacity());
    }
}
