/*
 * Starts and steps the flights of a card to its place, of a trick onto its winner and of that
 * trick to the pile. The functions that start a flight, SetFlight apart, do nothing while any card
 * moves, so a refused call changes no spot or face. PlayToTable notes the seat in the card's
 * SpotIndex, and SendTrickToPile uses it to free that spot. G.GatherIndex must stay the same from
 * GatherTrick through the steps that follow.
 */
#include "motion/trick_flights.h"

#include "motion/card_movement.h"
#include "motion/flight_sounds.h"
#include "rules/random.h"

#include <cmath>

namespace {

// Whole pixels: a draw of 0.5 with a range of 7 floors 3.5 to 3.
float Jitter(int range) {
    return std::floor(Rnd() * static_cast<float>(range));
}

// The trick's cards fly as one group: all of them have the same number of steps.
void StepTableCards() {
    for (int i = 0; i < G.TableCount; ++i)
        if (G.TableCards[i].Moving) AdvanceSprite(G.TableCards[i]);
}

// The card of the group whose arrival stands for all of them, while it still flies.
CardSprite* TrackedTableCard(int tracked) {
    if (tracked < G.TableCount && G.TableCards[tracked].Moving) return &G.TableCards[tracked];
    return nullptr;
}

} // namespace

void SetFlight(CardSprite& sprite, float tx, float ty) {
    // Whole-number division: 25 frames with a divisor of 4 give 6 steps. The divisor must not be
    // 0.
    int steps = G.PlayFlightFrames;
    if (InPhase(PhaseDealing)) steps /= G.DealFlightDivisor;
    AimFlight(sprite, tx, ty, steps);
}

void FlyWithSound(CardSprite& sprite, float tx, float ty) {
    if (AnyCardMoving()) return;
    PlayFlipSound();
    SetFlight(sprite, tx, ty);
}

void PlayToTable(CardSprite& sprite) {
    if (AnyCardMoving()) return;
    G.ClickedSlot = -1;
    PlayFlipSound();
    const int seat = G.CurrentSeat;
    TrickSpotRecord& spot = G.TrickSpot[seat];
    const float tx = Jitter(G.TrickJitterX) + static_cast<float>(spot.X);
    const float ty = Jitter(G.TrickJitterY) + static_cast<float>(spot.Y);
    SetFlight(sprite, tx, ty);
    sprite.SpotIndex = seat;
    // Taken as the card sets off, not when it lands.
    spot.Used = true;
}

void StopTableCards() {
    for (int i = 0; i < G.TableCount; ++i)
        G.TableCards[i].Moving = false;
}

void GatherTrick(const CardSprite& winner, float y) {
    if (AnyCardMoving()) return;
    PlayFlipSound();
    for (int i = 0; i < G.TableCount; ++i) {
        if (i == G.GatherIndex) continue; // the winning card stays where it lies
        CardSprite& card = G.TableCards[i];
        card.FaceUp = true;
        const float tx = Jitter(G.GatherJitterX) + winner.X;
        const float ty = Jitter(G.GatherJitterY) + y;
        AimFlight(card, tx, ty, G.FlightFrames);
    }
}

void SendTrickToPile(int px, int py) {
    if (AnyCardMoving()) return;
    PlaySignSound();
    for (int i = 0; i < G.TableCount; ++i) {
        CardSprite& card = G.TableCards[i];
        card.FaceUp = false;
        const float tx = Jitter(G.GatherJitterX) + static_cast<float>(px);
        const float ty = Jitter(G.GatherJitterY) + static_cast<float>(py);
        AimFlight(card, tx, ty, G.FlightFrames);
        G.TrickSpot[card.SpotIndex].Used = false;
    }
}

CardSprite* StepGathering() {
    StepTableCards();
    // The winner got no flight, so the group is watched through another card: a GatherIndex of 0
    // gives card 1, a GatherIndex of 2 gives card 0.
    int tracked = 0;
    while (tracked % 4 == G.GatherIndex % 4)
        ++tracked;
    return TrackedTableCard(tracked);
}

CardSprite* StepCollecting() {
    StepTableCards();
    return TrackedTableCard(G.GatherIndex == 0 ? 1 : 0);
}
