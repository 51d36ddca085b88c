// While the game is paused with P, the table takes no choices: a card chosen then could not
// start towards the table before the pause ends, and the choice would be lost with the game
// waiting for the player's card for ever.

#include "support/real_table.h"

#include "engine/game_main.h"
#include "engine/human_turn.h"
#include "engine/phase_machine.h"
#include "platform/display_state.h"
#include "platform/tick_count.h"
#include "platform/window/display_window.h"
#include "rules/trick_rules.h"

#include <SDL.h>

namespace {

using PausedInput = GameFrames;

// One frame of the game, 17 ms after the last.
void Frame() {
    static int32_t now = 100000;
    now += 17;
    DriveTickCount(now);
    RunFrame();
}

void Push(Uint32 type, SDL_Scancode key) {
    SDL_Event e{};
    e.type = type;
    if (type == SDL_MOUSEBUTTONDOWN || type == SDL_MOUSEBUTTONUP) {
        e.button.windowID = DisplayWindowId();
        e.button.button = SDL_BUTTON_LEFT;
    } else {
        e.key.windowID = DisplayWindowId();
        e.key.keysym.scancode = key;
    }
    ASSERT_EQ(SDL_PushEvent(&e), 1);
}

void PressKey(SDL_Scancode key) {
    Push(SDL_KEYDOWN, key);
    Push(SDL_KEYUP, key);
    Frame();
}

bool PlayersTurn() {
    return G.WaitingForHuman && G.CurrentSeat == 0 && !G.HumanDone && !AnyCardMoving();
}

int LegalSlot() {
    for (int slot = 0; slot < 13; ++slot)
        if (G.Hand0[slot].Visible && IsLegalPlay(G.Hand0[slot])) return slot;
    return -1;
}

TEST_F(PausedInput, ACardChosenWhilePausedIsNotTaken) {
    const struct {
        const char* What;
        bool ByKeys;
    } choices[] = {{"a click", false}, {"the focus frame and Enter", true}};
    for (const auto& c : choices) {
        SCOPED_TRACE(c.What);
        for (int frame = 0; frame < 20000 && !(PlayersTurn() && InPhase(PhaseNormalPlay));
             ++frame) {
            if (PlayersTurn() && InPhase(PhaseSelectDiscard)) {
                for (int slot : {0, 1, 2})
                    G.Hand0[slot].Selected = true;
                ConfirmPass();
            }
            Frame();
        }
        ASSERT_TRUE(PlayersTurn() && InPhase(PhaseNormalPlay));
        const int slot = LegalSlot();
        const CardSprite& card = G.Hand0[slot];
        SDL_WarpMouseInWindow(SDL_GetWindowFromID(DisplayWindowId()), static_cast<int>(card.X) + 3,
                              static_cast<int>(card.Y) + 20);
        Frame();
        if (c.ByKeys) PressKey(SDL_SCANCODE_RIGHT); // shows the frame

        PressKey(SDL_SCANCODE_P);
        ASSERT_TRUE(DX.Paused);
        if (c.ByKeys) {
            PressKey(SDL_SCANCODE_RETURN);
        } else {
            Push(SDL_MOUSEBUTTONDOWN, SDL_SCANCODE_UNKNOWN);
            Push(SDL_MOUSEBUTTONUP, SDL_SCANCODE_UNKNOWN);
            Frame();
        }
        Frame();
        PressKey(SDL_SCANCODE_P);
        ASSERT_FALSE(DX.Paused);
        for (int frame = 0; frame < 30; ++frame)
            Frame();
        EXPECT_TRUE(PlayersTurn()) << "the player may still choose";
        EXPECT_TRUE(G.Hand0[slot].Visible);
        EXPECT_FALSE(G.Hand0[slot].Moving);

        // The same choice once the game goes on is played.
        const int played = G.PlayedCount;
        if (c.ByKeys) {
            G.FocusSlot = LegalSlot();
            PressKey(SDL_SCANCODE_RETURN);
        } else {
            Push(SDL_MOUSEBUTTONDOWN, SDL_SCANCODE_UNKNOWN);
            Push(SDL_MOUSEBUTTONUP, SDL_SCANCODE_UNKNOWN);
            Frame();
        }
        for (int frame = 0; frame < 100 && G.PlayedCount == played; ++frame)
            Frame();
        EXPECT_GT(G.PlayedCount, played);
    }
    ReleaseTickCount();
}

} // namespace
