/*
 * Plays the bottom seat of a match by script, one frame at a time. The constructor puts a fresh
 * game on a driven clock and deals; each Frame then advances the clock, records the state the
 * input will meet, asks Decide for an input and runs the frame's logic with it. Decide reads the
 * global G and chooses between the score page, passing, playing and idle moments, in which it may
 * send stray input. A plan for a turn lives in members across frames, because one frame carries at
 * most one step of it.
 */
#include "support/match_driver.h"

#include "engine/dealing.h"
#include "engine/phase_machine.h"
#include "platform/tick_count.h"
#include "rules/random.h"
#include "rules/scoring.h"

#include <algorithm>
#include <cmath>

namespace {

// A frame in which a card still moves does not count as the person's turn, even at seat 0, so
// Decide then drops the plans made so far.
bool HumansTurn() {
    return (InPhase(PhaseSelectDiscard) || InPhase(PhaseNormalPlay)) && G.CurrentSeat == 0 &&
           G.WaitingForHuman && !G.HumanDone && !AnyCardMoving();
}

std::vector<int> VisibleSlots() {
    std::vector<int> slots;
    for (int k = 0; k < 13; ++k)
        if (G.Hand0[k].Visible) slots.push_back(k);
    return slots;
}

// Everything the person's input could touch, apart from ClickedSlot, which every frame resets.
bool SameGame(const GameState& a, const GameState& b) {
    // FocusSlot and FocusShown are left out, since a stray key may move the focus.
    return a.Hand0 == b.Hand0 && a.HandCards0 == b.HandCards0 && a.HandCount0 == b.HandCount0 &&
           a.Hand1 == b.Hand1 && a.Hand2 == b.Hand2 && a.Hand3 == b.Hand3 && a.Deck == b.Deck &&
           a.DeckTop == b.DeckTop && a.TableCards == b.TableCards && a.TableCount == b.TableCount &&
           a.TrickSpot == b.TrickSpot && a.SeatInfo == b.SeatInfo && a.GamePhase == b.GamePhase &&
           a.PhaseBeforeReorder == b.PhaseBeforeReorder && a.CurrentSeat == b.CurrentSeat &&
           a.HumanDone == b.HumanDone && a.HumanCommitted == b.HumanCommitted &&
           a.WaitingForHuman == b.WaitingForHuman && a.HeartsBroken == b.HeartsBroken &&
           a.PlayedCount == b.PlayedCount && a.DealtCount == b.DealtCount &&
           a.PileCount0 == b.PileCount0 && a.MatchScore0 == b.MatchScore0;
}

} // namespace

// The person draws from a generator of its own, so the number of choices it makes does not shift
// the numbers the game draws.
MatchDriver::MatchDriver(uint32_t seed, const GameOptions& options, PlayedBy hands)
    : person_(seed ^ 0x5eedu), hands_(hands) {
    StartFreshGame(options);
    DriveTickCount(now_);
    Randomize(seed);
    ResetMatchLimit();
    NewDeal();
}

MatchDriver::~MatchDriver() {
    ReleaseTickCount();
}

bool MatchDriver::Chance(double p) {
    return std::uniform_real_distribution<>(0, 1)(person_) < p;
}

// n must be at least 1, because the upper bound is inclusive: Below(3) gives 0, 1 or 2, while
// Below(0) would ask for an empty range.
int MatchDriver::Below(int n) {
    return std::uniform_int_distribution<>(0, n - 1)(person_);
}

// Cards overlap to the right, so only the strip up to the next visible card belongs to this one.
// With atHome the resting place is used instead of the current one. A card at 100 whose next
// neighbour starts at 115 gives first 101 and last 114, hence an x from 101 to 114.
FrameInput MatchDriver::PointAtStrip(int slot, bool atHome) {
    const CardSprite& card = G.Hand0[slot];
    const float left = atHome ? static_cast<float>(card.HomeX) : card.X;
    const float top = atHome ? static_cast<float>(card.HomeY) : card.Y;
    float right = left + static_cast<float>(card.Width);
    for (int k = slot + 1; k < 13; ++k)
        if (G.Hand0[k].Visible) {
            const CardSprite& next = G.Hand0[k];
            right = std::min(right, atHome ? static_cast<float>(next.HomeX) : next.X);
            break;
        }
    // Whole pixels strictly inside (left, right) and strictly inside the card's height.
    const int first = static_cast<int>(left) + 1;
    const int last = static_cast<int>(std::ceil(right)) - 1;
    FrameInput input;
    // The lower limit of 1 keeps Below's range valid when no whole pixel fits in the strip.
    input.MouseX = first + Below(std::max(1, last - first + 1));
    // Stays two pixels clear of the top and bottom edges, so the height must be over 4.
    input.MouseY = static_cast<int>(top) + 2 + Below(card.Height - 4);
    return input;
}

// AimedSlot is set only in the frame that really tries to choose the card. With the mouse that is
// at once, with the keyboard only when the focus has arrived.
FrameInput MatchDriver::ActOn(int slot, bool unmark, FrameRecord& record) {
    if (hands_ == PlayedBy::Keyboard) return KeyTowards(slot, unmark, record);
    FrameInput input = PointAtStrip(slot, unmark);
    (unmark ? input.RightButton : input.LeftButton) = true;
    if (!unmark) record.AimedSlot = slot;
    return input;
}

FrameInput MatchDriver::KeyTowards(int slot, bool unmark, FrameRecord& record) {
    FrameInput input;
    const FrameInput& before = last_.Input;
    // last_ still holds the frame before, since Frame replaces it at its very end.
    if (before.FocusLeftKey || before.FocusRightKey || before.ChooseKey || before.UnmarkKey)
        return input;
    // While no focus frame is shown, FocusSlot is not trusted to tell the direction and Right is
    // pressed.
    if (!G.FocusShown || G.FocusSlot < slot) {
        input.FocusRightKey = true;
    } else if (G.FocusSlot > slot) {
        input.FocusLeftKey = true;
    } else if (unmark) {
        input.UnmarkKey = true;
    } else {
        input.ChooseKey = true;
        record.AimedSlot = slot;
    }
    return input;
}

// Each call compares the plan of three slots with the marks on the table and takes one step
// towards it, so a click that marked nothing is simply repeated. Once the whole plan is marked,
// the input is empty.
FrameInput MatchDriver::PassTurn(FrameRecord& record) {
    std::set<int> marked = record.MarksBefore;
    if (passPlan_.empty()) {
        // Existing marks come first, so a plan rebuilt in the middle of a turn still adds up to
        // three: with one card marked, two more are drawn from the free ones.
        passPlan_.assign(marked.begin(), marked.end());
        std::vector<int> free;
        for (int k : VisibleSlots())
            if (!marked.count(k)) free.push_back(k);
        std::shuffle(free.begin(), free.end(), person_);
        for (size_t i = 0; passPlan_.size() < 3; ++i)
            passPlan_.push_back(free[i]);
        unmarkPlanned_ = Chance(0.4);
    }
    // With the plan 2, 5, 9 and marks on 2 and 5, slot 5 may be dropped and 7 put in its place.
    // The plan is then 2, 7, 9, and the mark on 5 has to go before 7 is chosen.
    if (unmarkPlanned_ && marked.size() == 2 && dropped_ < 0) {
        // Take one mark back and choose another card instead.
        dropped_ = *std::next(marked.begin(), Below(2));
        std::vector<int> free;
        for (int k : VisibleSlots())
            if (std::find(passPlan_.begin(), passPlan_.end(), k) == passPlan_.end())
                free.push_back(k);
        std::replace(passPlan_.begin(), passPlan_.end(), dropped_, free[Below(free.size())]);
    }
    if (dropped_ >= 0) {
        // The mark is gone, so the change of mind is over and is not repeated for this plan.
        if (!marked.count(dropped_)) {
            unmarkPlanned_ = false;
            dropped_ = -1;
        } else {
            return ActOn(dropped_, true, record);
        }
    }
    for (int slot : passPlan_)
        if (!marked.count(slot)) return ActOn(slot, false, record);
    return {};
}

// Tries the hand in a random order that is kept between frames. With the mouse each call moves on
// to another card; with the keyboard the same slot stays the target until the choose key goes down
// on it.
FrameInput MatchDriver::PlayTurn(FrameRecord& record) {
    if (playOrder_.empty()) {
        playOrder_ = VisibleSlots();
        std::shuffle(playOrder_.begin(), playOrder_.end(), person_);
        playNext_ = 0;
    }
    // A refused card stays in the hand; the person tries the next one.
    while (playNext_ < playOrder_.size() && !G.Hand0[playOrder_[playNext_]].Visible)
        ++playNext_;
    if (playNext_ >= playOrder_.size()) {
        record.Problem = "every card of the hand was refused";
        return {};
    }
    const int slot = playOrder_[playNext_];
    FrameInput input = ActOn(slot, false, record);
    // The next card is tried once this one was chosen and refused.
    if (record.AimedSlot == slot) ++playNext_;
    return input;
}

FrameInput MatchDriver::StrayInput(FrameRecord& record) {
    FrameInput input;
    record.StrayInput = true;
    if (hands_ == PlayedBy::Keyboard) {
        // Any play key, which may move the focus but nothing else.
        bool* keys[] = {&input.FocusLeftKey, &input.FocusRightKey, &input.ChooseKey,
                        &input.UnmarkKey};
        *keys[Below(4)] = true;
        return input;
    }
    if (Chance(0.5)) {
        const std::vector<int> slots = VisibleSlots();
        if (!slots.empty()) input = PointAtStrip(slots[Below(slots.size())], false);
    } else {
        input.MouseX = Below(800);
        input.MouseY = Below(600);
    }
    // Exactly one of the two buttons is held.
    input.LeftButton = Chance(0.7);
    input.RightButton = !input.LeftButton;
    return input;
}

FrameInput MatchDriver::Decide(FrameRecord& record) {
    if (InPhase(PhaseEndOfMatch)) {
        // Look at the score page for a moment, then click anywhere.
        if (++framesOnScorePage_ < 3) return {};
        framesOnScorePage_ = 0;
        reorderTried_ = false;
        FrameInput input;
        if (hands_ == PlayedBy::Keyboard) {
            input.ChooseKey = true;
            return input;
        }
        input.LeftButton = true;
        input.MouseX = Below(800);
        input.MouseY = Below(600);
        return input;
    }
    if (HumansTurn()) {
        // Rolled on each frame of a turn with a full hand until it succeeds once; the score page
        // allows it again.
        if (G.HandCount0 == 13 && !reorderTried_ && Chance(0.3)) {
            reorderTried_ = true;
            FrameInput input;
            input.ReorderKey = true;
            return input;
        }
        return InPhase(PhaseSelectDiscard) ? PassTurn(record) : PlayTurn(record);
    }
    passPlan_.clear();
    playOrder_.clear();
    // These keys are not flagged as stray, so a reordered hand is not reported as a problem. When
    // seat 0 is current and nothing moves, but the person is not awaited, no input is sent.
    if (G.CurrentSeat != 0 || AnyCardMoving()) {
        if (Chance(0.02)) {
            FrameInput input;
            input.ReorderKey = true;
            return input;
        }
        if (Chance(0.04)) return StrayInput(record);
    }
    return {};
}

void MatchDriver::Frame() {
    now_ += FrameMs;
    DriveTickCount(now_);
    FrameRecord record;
    record.Tick = now_;
    // Must be taken before Decide, because PassTurn works from MarksBefore.
    record.PhaseBefore = G.GamePhase;
    record.CurrentSeatBefore = G.CurrentSeat;
    record.HandCount0Before = G.HandCount0;
    record.MovingBefore = AnyCardMoving();
    record.HumanDoneBefore = G.HumanDone;
    for (int k = 0; k < 13; ++k)
        if (G.Hand0[k].Selected) record.MarksBefore.insert(k);
    record.Input = Decide(record);

    if (record.StrayInput) {
        // The buttons must change nothing while the person is not to act.
        const GameState before = G;
        ReactToInput(record.Input);
        if (!SameGame(before, G))
            record.Problem = "a click while not the person's turn changed the game";
        PhaseStep();
        StartHumanChoice();
    } else {
        RunFrameLogic(record.Input);
    }
    last_ = std::move(record);
}
