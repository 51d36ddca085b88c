#include "motion/hand_regroup.h"

#include "motion/card_movement.h"
#include "motion/flight_sounds.h"

#include <cmath>

namespace {

// Slot 0 stays put: the others gather onto it and spread out from it.
constexpr int FirstMovingSlot = 1;
constexpr int LastSlot = 12;

// Every card of the group takes the same number of frames, whatever its distance, so they all
// arrive together.
void SendInGroup(CardSprite& sprite, float tx, float ty) {
    sprite.FaceUp = true;
    AimFlight(sprite, tx, ty, G.FlightFrames);
}

} // namespace

void StartHandGather(float& x, float& y) {
    if (AnyCardMoving()) return;
    PlayFlipSound();
    // The marks belong to cards, and the sort moves the cards to other slots: every mark goes,
    // slot 0's too, and the pass is marked again from scratch.
    for (int slot = 0; slot <= LastSlot; ++slot)
        G.Hand0[slot].Selected = false;
    // The caller hands in slot 0's own position, which none of this changes.
    const float tx = x, ty = y;
    for (int slot = FirstMovingSlot; slot <= LastSlot; ++slot) {
        CardSprite& sprite = G.Hand0[slot];
        if (!sprite.Visible) continue;
        // Where the card lies now is where the spread brings it back to.
        sprite.HomeX = static_cast<int>(std::nearbyint(sprite.X));
        sprite.HomeY = static_cast<int>(std::nearbyint(sprite.Y));
        SendInGroup(sprite, tx, ty);
    }
}

void StartHandSpread() {
    if (AnyCardMoving()) return;
    PlaySignSound();
    for (int slot = FirstMovingSlot; slot <= LastSlot; ++slot) {
        CardSprite& sprite = G.Hand0[slot];
        if (!sprite.Visible) continue;
        SendInGroup(sprite, static_cast<float>(sprite.HomeX), static_cast<float>(sprite.HomeY));
    }
}

CardSprite* StepHandRegroup() {
    for (int slot = FirstMovingSlot; slot <= LastSlot; ++slot) {
        CardSprite& sprite = G.Hand0[slot];
        if (sprite.Moving) AdvanceSprite(sprite);
    }
    // The group arrives together, so watching one of its cards is enough.
    for (int slot = LastSlot; slot >= FirstMovingSlot; --slot)
        if (G.Hand0[slot].Moving) return &G.Hand0[slot];
    return nullptr;
}

void StopHandRegroup() {
    for (int slot = FirstMovingSlot; slot <= LastSlot; ++slot)
        G.Hand0[slot].Moving = false;
}
