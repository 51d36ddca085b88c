/*
 * Marks SDL's press events in DX.KeysPressed and DX.ButtonsPressed, which the next keyboard or
 * mouse read merges into the held state and then clears.
 */
#include "platform/input/press_latch.h"

#include "platform/display_state.h"
#include "platform/input/key_codes.h"

#include <SDL.h>

void LatchKeyPress(const SDL_KeyboardEvent& key) {
    if (key.repeat != 0) return;
    if ((key.keysym.scancode == SDL_SCANCODE_RETURN ||
         key.keysym.scancode == SDL_SCANCODE_KP_ENTER) &&
        (key.keysym.mod & KMOD_ALT) != 0) {
        DX.DisplayModeSwitchRequested = true;
        return;
    }
    // Code 0 stands for no key, so it leaves no mark.
    if (const int code = KeyCodeOfScancode(key.keysym.scancode); code != 0)
        DX.KeysPressed[code] = 1;
}

void LatchButtonPress(const SDL_MouseButtonEvent& button) {
    if (const int number = ButtonOfSdlButton(button.button); number >= 0)
        DX.ButtonsPressed[number] = 1;
}
