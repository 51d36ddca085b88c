#include "ai/hand_regroup.h"

#include "engine/game_state.h"
#include "engine/phase_machine.h"

#include <cmath>

namespace {

// Slot 0 stays put: the others gather onto it and spread out from it.
constexpr int FirstMovingSlot = 1;
constexpr int LastSlot = 12;

int SignOf(float d) {
    return d > 0 ? 1 : (d < 0 ? -1 : 0);
}

// Every card of the group takes the same number of frames, whatever its distance, so they all
// arrive together.
void SendInGroup(CardSprite& sprite, float tx, float ty) {
    const float frames = static_cast<float>(G.FlightFrames);
    sprite.Moving = true;
    sprite.FaceUp = true;
    sprite.TargetX = tx;
    sprite.TargetY = ty;
    sprite.DirX = SignOf(sprite.TargetX - sprite.X);
    sprite.DirY = SignOf(sprite.TargetY - sprite.Y);
    sprite.StepX = std::fabs(sprite.TargetX - sprite.X) / frames;
    sprite.StepY = std::fabs(sprite.TargetY - sprite.Y) / frames;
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

void StepHandRegroup() {
    for (int slot = FirstMovingSlot; slot <= LastSlot; ++slot) {
        CardSprite& sprite = G.Hand0[slot];
        if (!sprite.Moving) continue;
        sprite.X = sprite.X + static_cast<float>(sprite.DirX) * sprite.StepX;
        sprite.Y = sprite.Y + static_cast<float>(sprite.DirY) * sprite.StepY;
    }
    // The group arrives together, so watching one of its cards is enough.
    for (int slot = LastSlot; slot >= FirstMovingSlot; --slot) {
        if (G.Hand0[slot].Moving) {
            OnSpriteArrived(G.Hand0[slot]);
            return;
        }
    }
}

void StopHandRegroup() {
    for (int slot = FirstMovingSlot; slot <= LastSlot; ++slot)
        G.Hand0[slot].Moving = false;
}
