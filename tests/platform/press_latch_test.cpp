// What the window's key and button events leave latched for the next read.

#include "platform/display_state.h"
#include "platform/input.h"
#include "platform/input/press_latch.h"

#include <SDL.h>
#include <gtest/gtest.h>

namespace {
struct KeyPressCase {
    const char* Name;
    SDL_Scancode Scancode;
    Uint16 Mod;
    Uint8 Repeat;
    int LatchedCode; // 0 for none
    // Set for Alt with either Enter key; such a press must not be latched as well, or the game
    // would also see an Enter.
    bool AsksForTheOtherMode;
};

const KeyPressCase KeyPresses[] = {
    {"R", SDL_SCANCODE_R, KMOD_NONE, 0, KeyR, false},
    {"a held key's repeat", SDL_SCANCODE_R, KMOD_NONE, 1, 0, false},
    {"Enter", SDL_SCANCODE_RETURN, KMOD_NONE, 0, KeyReturn, false},
    {"Ctrl+Enter", SDL_SCANCODE_RETURN, KMOD_LCTRL, 0, KeyReturn, false},
    {"Alt+Enter", SDL_SCANCODE_RETURN, KMOD_LALT, 0, 0, true},
    {"right Alt+keypad Enter", SDL_SCANCODE_KP_ENTER, KMOD_RALT, 0, 0, true},
    {"Alt+R", SDL_SCANCODE_R, KMOD_LALT, 0, KeyR, false},
    {"a key the game has no code for", SDL_SCANCODE_F13, KMOD_NONE, 0, 0, false},
};
} // namespace

TEST(PressLatch, AKeyPressIsLatchedUnlessRepeatedOrAskingForTheOtherMode) {
    for (const KeyPressCase& c : KeyPresses) {
        SCOPED_TRACE(c.Name);
        // DX is shared by all cases and latches stay set, so both are cleared before each press.
        DX.KeysPressed = {};
        DX.DisplayModeSwitchRequested = false;
        SDL_KeyboardEvent key{};
        key.type = SDL_KEYDOWN;
        key.keysym.scancode = c.Scancode;
        key.keysym.mod = c.Mod;
        key.repeat = c.Repeat;
        LatchKeyPress(key);
        // Every code is checked, so a press that latched a second key would fail. When LatchedCode
        // is 0 nothing may be set, code 0 included.
        for (int code = 0; code < 256; ++code)
            ASSERT_EQ(DX.KeysPressed[code] != 0, c.LatchedCode != 0 && code == c.LatchedCode)
                << code;
        EXPECT_EQ(DX.DisplayModeSwitchRequested, c.AsksForTheOtherMode);
    }
    // The request would otherwise outlive this test in the shared DX.
    DX.DisplayModeSwitchRequested = false;
}

// SDL numbers the middle button 2 and the right one 3, while the game has right at 1 and middle at
// 2, so subtracting one from SDL's number would swap them.
TEST(PressLatch, AButtonPressIsLatchedInTheGamesButtonOrder) {
    const struct {
        Uint8 SdlButton;
        int Button; // -1 for none
    } cases[] = {{SDL_BUTTON_LEFT, 0},
                 {SDL_BUTTON_RIGHT, 1},
                 {SDL_BUTTON_MIDDLE, 2},
                 {SDL_BUTTON_X1, 3},
                 {SDL_BUTTON_X2, -1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.SdlButton));
        DX.ButtonsPressed = {};
        SDL_MouseButtonEvent button{};
        button.type = SDL_MOUSEBUTTONDOWN;
        button.button = c.SdlButton;
        LatchButtonPress(button);
        // A Button of -1 matches no index, so the second extra button must leave all four latches
        // clear.
        for (int b = 0; b < 4; ++b)
            EXPECT_EQ(DX.ButtonsPressed[b] != 0, b == c.Button) << b;
    }
}
