#include "engine/phase_machine.h"

#include "ai/pass_choice.h"
#include "ai/play_choice.h"
#include "engine/dealing.h"
#include "engine/expert_turns.h"
#include "engine/match_keeping.h"
#include "motion/hand_regroup.h"
#include "motion/trick_flights.h"
#include "platform/sound.h"
#include "platform/tick_count.h"
#include "rules/scoring.h"
#include "rules/trick_rules.h"

namespace {

constexpr int32_t PauseAfterCard = 700;

void PlayDealEndTune(DealEndTune tune) {
    switch (tune) {
    case DealEndTune::NextDeal:
        PlaySound(SndIntro, false);
        break;
    case DealEndTune::MatchWon:
        PlaySound(SndWinGame, false);
        break;
    case DealEndTune::MatchLost:
        PlaySound(SndLoseGame, false);
        break;
    case DealEndTune::None:
        break;
    }
}

// Once the last card is in: the deal scored, its tune, and the match kept.
void EndDealWhenOver() {
    const DealEndTune tune = CheckDealOver();
    PlayDealEndTune(tune);
    if (tune != DealEndTune::None) KeepMatchAfterDeal();
}

// A flight step's answer: the card whose arrival it waited for, if any.
void ArrivalOf(CardSprite* sprite) {
    if (sprite != nullptr) OnSpriteArrived(*sprite);
}

int SeatBefore(int seat) {
    return seat == 0 ? 3 : seat - 1;
}

// The machine reaches seat 0 and waits for the mouse.
void WaitForHuman() {
    G.HumanDone = false;
    G.HumanCommitted = false;
    G.WaitingForHuman = true;
}

void PlayComputerCard(int card) {
    G.AiPlaySlot = FindSlotOfCard(card, G.CurrentSeat);
    CardSprite& sprite = (*HandOfSeat(G.CurrentSeat))[G.AiPlaySlot];
    sprite.FaceUp = true;
    PlayToTable(sprite);
}

void NormalPlayStep() {
    if (AnyCardMoving())
        for (int slot = 0; slot < 13 && InPhase(PhaseNormalPlay); ++slot)
            StepSprite(G.Hand0[slot]);
    if (!InPhase(PhaseNormalPlay) || G.WaitingForHuman) return;

    if (AnyCardMoving()) {
        if (G.CurrentSeat != 0) StepSprite((*HandOfSeat(G.CurrentSeat))[G.AiPlaySlot]);
        return;
    }
    if (G.ExpertThinking) {
        ExpertAnswer answer;
        if (!TakeExpertAnswer(ExpertQuestion::Play, G.CurrentSeat, answer)) return;
        G.ExpertThinking = false;
        PlayComputerCard(answer.Card);
        return;
    }
    G.PauseTaken = false;
    G.CurrentSeat = SeatBefore(G.CurrentSeat);
    if (G.CurrentSeat == 0) {
        WaitForHuman();
        return;
    }
    if (G.ExpertPlayers) {
        AskExpert(ExpertQuestion::Play, G.CurrentSeat);
        G.ExpertThinking = true;
        return;
    }
    PlayComputerCard(ChooseComputerCard(G, G.CurrentSeat));
}

void SelectDiscardStep() {
    if (AnyCardMoving()) ArrivalOf(StepPassFlights(G.CurrentSeat, true));
    if (!InPhase(PhaseSelectDiscard) || G.WaitingForHuman) return;

    // A computer seat's cards take a second step in the same frame.
    if (AnyCardMoving()) {
        ArrivalOf(StepPassFlights(G.CurrentSeat, true));
        return;
    }
    if (G.ExpertThinking) {
        ExpertAnswer answer;
        if (!TakeExpertAnswer(ExpertQuestion::Pass, G.CurrentSeat, answer)) return;
        G.ExpertThinking = false;
        WriteExpertPass(G, G.CurrentSeat, answer.Pass);
        StartPassOut(G.CurrentSeat);
        return;
    }
    G.PauseTaken = false;
    G.CurrentSeat = SeatBefore(G.CurrentSeat);
    if (G.CurrentSeat == 0) {
        WaitForHuman();
        return;
    }
    if (G.ExpertPlayers) {
        AskExpert(ExpertQuestion::Pass, G.CurrentSeat);
        G.ExpertThinking = true;
        return;
    }
    ChoosePassCards(G, G.CurrentSeat);
    StartPassOut(G.CurrentSeat);
}

void DiscardStep() {
    if (AnyCardMoving()) {
        ArrivalOf(StepPassFlights(G.CurrentSeat, false));
        return;
    }
    G.CurrentSeat = SeatBefore(G.CurrentSeat);
    StartPassIn(G.CurrentSeat);
}

void GatheringStep() {
    if (!AnyCardMoving()) {
        const CardSprite& winner = G.TableCards[G.GatherIndex];
        GatherTrick(winner, winner.Y);
    } else {
        ArrivalOf(StepGathering());
    }
}

void CollectingStep(int px, int py) {
    if (AnyCardMoving())
        ArrivalOf(StepCollecting());
    else
        SendTrickToPile(px, py);
}

void WePileStep() {
    const int pile = G.StandardGame ? G.TrickWinner : 0;
    switch (pile) {
    case 1:
        CollectingStep(G.TrickPileX1, G.TrickPileY1);
        break;
    case 2:
        CollectingStep(G.TrickPileX2, G.TrickPileY2);
        break;
    case 3:
        CollectingStep(G.TrickPileX3, G.TrickPileY3);
        break;
    default:
        CollectingStep(G.TrickPileX0, G.TrickPileY0);
        break;
    }
}

void HandRegroupStep(bool gathering) {
    if (AnyCardMoving())
        ArrivalOf(StepHandRegroup());
    else if (gathering)
        StartHandGather(G.Hand0[0].X, G.Hand0[0].Y);
    else
        StartHandSpread();
}

void PausedStep() {
    // Elapsed time in wrapping arithmetic, so a tick count that turns over never freezes the game.
    const uint32_t elapsed =
        static_cast<uint32_t>(GetTickCount()) - static_cast<uint32_t>(G.PauseStartTick);
    if (elapsed > static_cast<uint32_t>(G.PauseLength)) {
        G.GamePhase = G.PhaseBeforePause;
        G.PauseTaken = true;
    }
}

void OnPlayedCardArrived(CardSprite& sprite) {
    ++G.PlayedCount;
    ++G.TrickArrivals;
    AddToTable(sprite);
    RemoveFromHand(sprite);
    sprite.Visible = false;
    ResolveTrick();
    if (G.HumanCommitted) G.WaitingForHuman = false;
    if (InPhase(PhaseNormalPlay)) EndDealWhenOver();
    if (!G.PauseTaken) StartPause(PauseAfterCard);
}

// The taker and the trick's points, shown by the taker's name for a moment.
void NoteTrickTaken() {
    int points = 0;
    for (int i = 0; i < G.TableIdCount; ++i)
        points += CardPoints(G, G.TableCardIds[i]);
    G.TrickNoteSeat = G.TrickWinner;
    G.TrickNotePoints = points;
    G.TrickNoteTick = GetTickCount();
}

void OnTrickCollected(bool theirs) {
    NoteTrickTaken();
    StopTableCards();
    if (theirs)
        MoveTrickToTheirPile();
    else
        MoveTrickToPile();
    CompactTable();
    G.GamePhase = PhaseNormalPlay;
    EndDealWhenOver();
    // The next play step moves one seat on in turn order, onto the winner.
    G.CurrentSeat = (G.CurrentSeat + 1) % 4;
}

// The player's pass slots now hold what came in; the cards are kept by id, since sorting the
// hand moves them to other slots.
void NoteReceivedCards() {
    for (int i = 0; i < 3; ++i)
        G.ReceivedCards[i] = G.Hand0[G.SeatInfo[0][9 + i]].Card;
}

} // namespace

void StepSprite(CardSprite& sprite) {
    if (!sprite.Moving) return;
    AdvanceSprite(sprite);
    OnSpriteArrived(sprite);
}

void StartPause(int32_t ms) {
    G.PhaseBeforePause = G.GamePhase;
    G.GamePhase = PhasePaused;
    G.PauseStartTick = GetTickCount();
    G.PauseLength = ms;
}

int FindSlotOfCard(int card, int seat) {
    const HandSlots& hand = *HandOfSeat(seat);
    for (int slot = 0; slot < 13; ++slot)
        if (hand[slot].Card == card) return slot;
    return 0; // not reached: a computer seat only ever chooses a card it holds
}

void OnSpriteArrived(CardSprite& sprite) {
    if (!sprite.Moving || !HasArrived(sprite)) return;
    sprite.Moving = false;

    if (InPhase(PhaseNormalPlay)) {
        OnPlayedCardArrived(sprite);
    } else if (InPhase(PhaseDealing)) {
        OnDealtCardArrived(sprite);
    } else if (InPhase(PhaseSelectDiscard)) {
        StopPassedSlots();
        if (G.HumanCommitted) G.WaitingForHuman = false;
        if (++G.PassMarkArrivals == 4) {
            ExchangePassedCards();
            G.GamePhase = PhaseDiscard;
        }
    } else if (InPhase(PhaseDiscard)) {
        StopPassedSlots();
        if (++G.PassArrivals == 4) {
            SettlePassedCards();
            NoteReceivedCards();
            SetLeaderFromTwoOfClubs();
            G.GamePhase = PhaseNormalPlay;
        }
    } else if (InPhase(PhaseWeGathering)) {
        StopTableCards();
        G.GamePhase = PhaseWeGetting;
    } else if (InPhase(PhaseTheyGathering)) {
        StopTableCards();
        G.GamePhase = PhaseTheyGetting;
    } else if (InPhase(PhaseWeGetting)) {
        OnTrickCollected(false);
    } else if (InPhase(PhaseTheyGetting)) {
        OnTrickCollected(true);
    } else if (InPhase(PhaseGatherHand)) {
        StopHandRegroup();
        SortHand();
        G.GamePhase = PhaseSpreadHand;
    } else if (InPhase(PhaseSpreadHand)) {
        StopHandRegroup();
        G.GamePhase = G.PhaseBeforeReorder;
    }
}

void HurryDeal() {
    // The same steps as the frames would take, flown out at once, so that the hands, the deck
    // and the phase come out exactly as at the end of a watched deal. A card takes one step to
    // start and at most PlayFlightFrames to land; the bound only keeps a flight that never
    // lands from hanging the frame.
    const int mostSteps = 52 * (G.PlayFlightFrames + 2);
    for (int step = 0; step < mostSteps && InPhase(PhaseDealing); ++step)
        ArrivalOf(DealingStep(false));
}

void PhaseStep() {
    if (InPhase(PhasePaused))
        PausedStep();
    else if (InPhase(PhaseNormalPlay))
        NormalPlayStep();
    else if (InPhase(PhaseSelectDiscard))
        SelectDiscardStep();
    else if (InPhase(PhaseDiscard))
        DiscardStep();
    else if (InPhase(PhaseDealing))
        ArrivalOf(DealingStep(true));
    else if (InPhase(PhaseWeGathering) || InPhase(PhaseTheyGathering))
        GatheringStep();
    else if (InPhase(PhaseWeGetting))
        WePileStep();
    else if (InPhase(PhaseTheyGetting))
        CollectingStep(G.TrickPileX2, G.TrickPileY2);
    else if (InPhase(PhaseGatherHand))
        HandRegroupStep(true);
    else if (InPhase(PhaseSpreadHand))
        HandRegroupStep(false);
}
