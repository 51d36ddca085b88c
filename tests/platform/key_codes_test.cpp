// DirectInput key codes against the window system's scancodes (USB HID keyboard usages).

#include "platform/display_state.h"
#include "platform/input.h"
#include "platform/input/key_codes.h"

#include <gtest/gtest.h>

#include <vector>

namespace {
struct KeyCase {
    const char* Name;
    uint8_t Code;
    int Usage; // from the USB HID usage tables, keyboard page
};

const KeyCase KeyCases[] = {
    {"Escape", KeyEscape, 41},
    {"R", KeyR, 21},
    {"P", KeyP, 19},
    {"A", 30, 4},
    {"Z", 44, 29},
    {"1", 2, 30},
    {"0", 11, 39},
    {"Return", 28, 40},
    {"Space", 57, 44},
    {"Left shift", 42, 225},
    {"Right shift", 54, 229},
    {"Left control", 29, 224},
    {"Right control", 157, 228},
    {"F1", 59, 58},
    {"F12", 88, 69},
    {"Keypad enter", 156, 88},
    {"Up", 200, 82},
    {"Left", 203, 80},
    {"Right", 205, 79},
    {"Down", 208, 81},
    {"Delete", 211, 76},
};
} // namespace

TEST(KeyCodes, EachKeyLightsItsOwnCodeOnly) {
    for (const KeyCase& k : KeyCases) {
        SCOPED_TRACE(k.Name);
        EXPECT_EQ(ScancodeOfKeyCode(k.Code), k.Usage);
        std::vector<uint8_t> state(512, 0);
        state[k.Usage] = 1;
        DX = DisplayState{};
        ReadKeyboardFrom(state.data(), static_cast<int>(state.size()));
        for (int code = 0; code < 256; ++code)
            ASSERT_EQ(KeyDown(static_cast<uint8_t>(code)), code == k.Code) << "code " << code;
    }
}

TEST(KeyCodes, ReleasedKeysAndUnknownCodesAreUp) {
    std::vector<uint8_t> state(512, 0);
    state[41] = 1;
    ReadKeyboardFrom(state.data(), 512);
    ASSERT_TRUE(KeyDown(KeyEscape));
    state[41] = 0;
    ReadKeyboardFrom(state.data(), 512);
    EXPECT_FALSE(KeyDown(KeyEscape));
    EXPECT_EQ(ScancodeOfKeyCode(0), 0);
    EXPECT_EQ(ScancodeOfKeyCode(255), 0);
}

TEST(KeyCodes, ShortStateArrayIsReadOnlyAsFarAsItGoes) {
    // A state array shorter than the scancodes asked for: keys beyond it are simply up.
    std::vector<uint8_t> state(42, 1);
    ReadKeyboardFrom(state.data(), static_cast<int>(state.size()));
    EXPECT_TRUE(KeyDown(KeyEscape)); // usage 41, the last one inside
    EXPECT_FALSE(KeyDown(42));       // left shift, usage 225
}
