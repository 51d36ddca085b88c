#include "motion/card_movement.h"

#include "motion/flight_sounds.h"
#include "rules/card_queries.h"
#include "rules/pass_direction.h"
#include "rules/random.h"
#include "rules/trick_rules.h"

#include <cmath>

namespace {

int SignOf(float d) {
    return (d > 0.0f) - (d < 0.0f);
}

// Slot P(seat, i): the i-th of the three hand slots the seat passes from and receives into.
CardSprite& PassSlot(int seat, int i) {
    return (*HandOfSeat(seat))[G.SeatInfo[seat][9 + i]];
}

} // namespace

void AimFlight(CardSprite& sprite, float tx, float ty, int steps) {
    sprite.Moving = true;
    sprite.TargetX = tx;
    sprite.TargetY = ty;
    sprite.DirX = SignOf(tx - sprite.X);
    sprite.DirY = SignOf(ty - sprite.Y);
    sprite.StepX = std::fabs(tx - sprite.X) / static_cast<float>(steps);
    sprite.StepY = std::fabs(ty - sprite.Y) / static_cast<float>(steps);
}

void AdvanceSprite(CardSprite& sprite) {
    sprite.X += static_cast<float>(sprite.DirX) * sprite.StepX;
    sprite.Y += static_cast<float>(sprite.DirY) * sprite.StepY;
}

bool HasArrived(const CardSprite& sprite) {
    const float dx = std::fabs(sprite.X - sprite.TargetX);
    const float dy = std::fabs(sprite.Y - sprite.TargetY);
    return dx <= static_cast<float>(G.ArriveToleranceX) &&
           dy <= static_cast<float>(G.ArriveToleranceY);
}

bool AnyCardMoving() {
    for (int seat = 0; seat < 4; ++seat) {
        const HandSlots& hand = *HandOfSeat(seat);
        for (int slot = 0; slot < 13; ++slot)
            if (hand[slot].Moving) return true;
    }
    for (int i = 0; i < 52; ++i)
        if (G.Deck[i].Moving) return true;
    for (int i = 0; i < G.TableCount; ++i)
        if (G.TableCards[i].Moving) return true;
    return false;
}

void StartPassOut(int seat) {
    if (AnyCardMoving()) return;
    const int receiver = (seat + ReceiverOffset(CurrentPassDirection(G))) % 4;
    const float r1 = Rnd();
    const float tx = static_cast<float>(G.PassPileX[receiver]) +
                     std::floor(r1 * static_cast<float>(G.TrickJitterX));
    const float r2 = Rnd();
    const float ty = static_cast<float>(G.PassPileY[receiver]) +
                     std::floor(r2 * static_cast<float>(G.TrickJitterY));
    PlayFlipSound();
    for (int i = 0; i < 3; ++i) {
        CardSprite& sprite = PassSlot(seat, i);
        sprite.FaceUp = false;
        AimFlight(sprite, tx, ty, 2 * G.FlightFrames);
    }
}

CardSprite* StepPassFlights(int seat, bool outgoing) {
    for (int i = 0; i < 3; ++i) {
        CardSprite& sprite = PassSlot(seat, i);
        if (sprite.Moving) AdvanceSprite(sprite);
    }
    // The three outgoing cards share one target and one step count, so the first stands for
    // all; the incoming ones fly to three different slots and are all waited for.
    return outgoing ? &PassSlot(seat, 0) : CheckPassInArrival(seat);
}

CardSprite* CheckPassInArrival(int seat) {
    for (int i = 0; i < 3; ++i) {
        const CardSprite& sprite = PassSlot(seat, i);
        if (sprite.Moving && !HasArrived(sprite)) return nullptr;
    }
    return &PassSlot(seat, 0);
}

void StopPassedSlots() {
    for (int i = 0; i < 3; ++i)
        PassSlot(G.CurrentSeat, i).Moving = false;
}

void ExchangePassedCards() {
    // Every seat receives, in its own pass slots, the cards of the seat that passed to it; they
    // lie where they landed, on the receiver's pass pile. The giver's slots are read before any
    // is written over.
    const int giverOffset = 4 - ReceiverOffset(CurrentPassDirection(G));
    for (int i = 0; i < 3; ++i) {
        CardSprite passed[4];
        for (int s = 0; s < 4; ++s)
            passed[s] = PassSlot(s, i);
        for (int s = 0; s < 4; ++s) {
            const CardSprite& from = passed[(s + giverOffset) % 4];
            CardSprite& to = PassSlot(s, i);
            to.Card = from.Card;
            to.X = from.X;
            to.Y = from.Y;
        }
    }
    // The card lists follow the cards: the players choose from them and the rules ask them.
    for (int s = 0; s < 4; ++s)
        RebuildHandCards(s);
}

void StartPassIn(int seat) {
    if (AnyCardMoving()) return;
    PlayFlipSound();
    for (int i = 0; i < 3; ++i) {
        CardSprite& sprite = PassSlot(seat, i);
        sprite.FaceUp = seat == 0;
        AimFlight(sprite, static_cast<float>(sprite.HomeX), static_cast<float>(sprite.HomeY),
                  G.FlightFrames);
    }
}

void SettlePassedCards() {
    for (int s = 0; s < 4; ++s)
        for (int i = 0; i < 3; ++i) {
            CardSprite& sprite = PassSlot(s, i);
            sprite.X = static_cast<float>(sprite.HomeX);
            sprite.Y = static_cast<float>(sprite.HomeY);
        }
}

void SortHand() {
    int held[CardsPerHand];
    int n = 0;
    for (int slot = 0; slot < CardsPerHand; ++slot)
        if (G.Hand0[slot].Visible) held[n++] = G.Hand0[slot].Card;

    // By suit in the suits' own order, and within a suit from the ace down.
    int sorted[CardsPerHand];
    int m = 0;
    for (const Suit suit : AllSuits)
        for (int strength = AceStrength; strength >= TwoStrength; --strength)
            for (int i = 0; i < n; ++i)
                if (SuitOf(held[i]) == suit && StrengthOf(held[i]) == strength)
                    sorted[m++] = held[i];

    m = 0;
    for (int slot = 0; slot < CardsPerHand; ++slot)
        if (G.Hand0[slot].Visible) G.Hand0[slot].Card = sorted[m++];
    RebuildHandCards(0);
}
