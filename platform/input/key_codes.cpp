/*
 * Translates keys both ways between DirectInput codes and SDL scancodes, and SDL's mouse buttons
 * to the game's numbers 0 to 3. A single list of pairs is expanded at compile time into two
 * arrays, one indexed from each side, so a key lookup is one array read. Reading the held keys
 * goes from code to scancode, while latching a press event goes from scancode to code. In both
 * directions 0 means there is no matching key.
 */
#include "platform/input/key_codes.h"

#include <SDL.h>

#include <array>

namespace {
// A code or scancode may stand in only one pair: on a repeat the later pair would overwrite the
// earlier in one array but not in the other, and the two directions would disagree.
struct KeyCodePair {
    uint8_t Code;
    SDL_Scancode Scancode;
};

// The DirectInput codes of a standard PC keyboard.
constexpr KeyCodePair KeyCodes[] = {
    {1, SDL_SCANCODE_ESCAPE},
    {2, SDL_SCANCODE_1},
    {3, SDL_SCANCODE_2},
    {4, SDL_SCANCODE_3},
    {5, SDL_SCANCODE_4},
    {6, SDL_SCANCODE_5},
    {7, SDL_SCANCODE_6},
    {8, SDL_SCANCODE_7},
    {9, SDL_SCANCODE_8},
    {10, SDL_SCANCODE_9},
    {11, SDL_SCANCODE_0},
    {12, SDL_SCANCODE_MINUS},
    {13, SDL_SCANCODE_EQUALS},
    {14, SDL_SCANCODE_BACKSPACE},
    {15, SDL_SCANCODE_TAB},
    {16, SDL_SCANCODE_Q},
    {17, SDL_SCANCODE_W},
    {18, SDL_SCANCODE_E},
    {19, SDL_SCANCODE_R},
    {20, SDL_SCANCODE_T},
    {21, SDL_SCANCODE_Y},
    {22, SDL_SCANCODE_U},
    {23, SDL_SCANCODE_I},
    {24, SDL_SCANCODE_O},
    {25, SDL_SCANCODE_P},
    {26, SDL_SCANCODE_LEFTBRACKET},
    {27, SDL_SCANCODE_RIGHTBRACKET},
    {28, SDL_SCANCODE_RETURN},
    {29, SDL_SCANCODE_LCTRL},
    {30, SDL_SCANCODE_A},
    {31, SDL_SCANCODE_S},
    {32, SDL_SCANCODE_D},
    {33, SDL_SCANCODE_F},
    {34, SDL_SCANCODE_G},
    {35, SDL_SCANCODE_H},
    {36, SDL_SCANCODE_J},
    {37, SDL_SCANCODE_K},
    {38, SDL_SCANCODE_L},
    {39, SDL_SCANCODE_SEMICOLON},
    {40, SDL_SCANCODE_APOSTROPHE},
    {41, SDL_SCANCODE_GRAVE},
    {42, SDL_SCANCODE_LSHIFT},
    {43, SDL_SCANCODE_BACKSLASH},
    {44, SDL_SCANCODE_Z},
    {45, SDL_SCANCODE_X},
    {46, SDL_SCANCODE_C},
    {47, SDL_SCANCODE_V},
    {48, SDL_SCANCODE_B},
    {49, SDL_SCANCODE_N},
    {50, SDL_SCANCODE_M},
    {51, SDL_SCANCODE_COMMA},
    {52, SDL_SCANCODE_PERIOD},
    {53, SDL_SCANCODE_SLASH},
    {54, SDL_SCANCODE_RSHIFT},
    {55, SDL_SCANCODE_KP_MULTIPLY},
    {56, SDL_SCANCODE_LALT},
    {57, SDL_SCANCODE_SPACE},
    {58, SDL_SCANCODE_CAPSLOCK},
    {59, SDL_SCANCODE_F1},
    {60, SDL_SCANCODE_F2},
    {61, SDL_SCANCODE_F3},
    {62, SDL_SCANCODE_F4},
    {63, SDL_SCANCODE_F5},
    {64, SDL_SCANCODE_F6},
    {65, SDL_SCANCODE_F7},
    {66, SDL_SCANCODE_F8},
    {67, SDL_SCANCODE_F9},
    {68, SDL_SCANCODE_F10},
    {69, SDL_SCANCODE_NUMLOCKCLEAR},
    {70, SDL_SCANCODE_SCROLLLOCK},
    {71, SDL_SCANCODE_KP_7},
    {72, SDL_SCANCODE_KP_8},
    {73, SDL_SCANCODE_KP_9},
    {74, SDL_SCANCODE_KP_MINUS},
    {75, SDL_SCANCODE_KP_4},
    {76, SDL_SCANCODE_KP_5},
    {77, SDL_SCANCODE_KP_6},
    {78, SDL_SCANCODE_KP_PLUS},
    {79, SDL_SCANCODE_KP_1},
    {80, SDL_SCANCODE_KP_2},
    {81, SDL_SCANCODE_KP_3},
    {82, SDL_SCANCODE_KP_0},
    {83, SDL_SCANCODE_KP_PERIOD},
    {86, SDL_SCANCODE_NONUSBACKSLASH},
    {87, SDL_SCANCODE_F11},
    {88, SDL_SCANCODE_F12},
    {156, SDL_SCANCODE_KP_ENTER},
    {157, SDL_SCANCODE_RCTRL},
    {181, SDL_SCANCODE_KP_DIVIDE},
    {183, SDL_SCANCODE_PRINTSCREEN},
    {184, SDL_SCANCODE_RALT},
    {197, SDL_SCANCODE_PAUSE},
    {199, SDL_SCANCODE_HOME},
    {200, SDL_SCANCODE_UP},
    {201, SDL_SCANCODE_PAGEUP},
    {203, SDL_SCANCODE_LEFT},
    {205, SDL_SCANCODE_RIGHT},
    {207, SDL_SCANCODE_END},
    {208, SDL_SCANCODE_DOWN},
    {209, SDL_SCANCODE_PAGEDOWN},
    {210, SDL_SCANCODE_INSERT},
    {211, SDL_SCANCODE_DELETE},
    {219, SDL_SCANCODE_LGUI},
    {220, SDL_SCANCODE_RGUI},
    {221, SDL_SCANCODE_APPLICATION},
};

// Codes without a pair keep the 0 from the empty braces, as 84 does. ReadKeyboardFrom accepts only
// scancodes above 0, so such a code always reads as up.
constexpr std::array<int, 256> BuildLookup() {
    std::array<int, 256> lookup{};
    for (const KeyCodePair& k : KeyCodes)
        lookup[k.Code] = k.Scancode;
    return lookup;
}
// With 256 entries every uint8_t is a valid index, which is why ScancodeOfKeyCode needs no range
// check.
constexpr std::array<int, 256> ScancodeByCode = BuildLookup();

constexpr int ScancodeCount = SDL_NUM_SCANCODES;
// The same pairs turned round: {28, SDL_SCANCODE_RETURN} stores 28 at the index
// SDL_SCANCODE_RETURN.
constexpr std::array<uint8_t, ScancodeCount> BuildReverseLookup() {
    std::array<uint8_t, ScancodeCount> lookup{};
    for (const KeyCodePair& k : KeyCodes)
        lookup[k.Scancode] = k.Code;
    return lookup;
}
constexpr std::array<uint8_t, ScancodeCount> CodeByScancode = BuildReverseLookup();
} // namespace

int ScancodeOfKeyCode(uint8_t code) {
    return ScancodeByCode[code];
}

// A plain int can lie outside the array, so it is checked first and gives the same 0 as a key
// without a code.
int KeyCodeOfScancode(int scancode) {
    if (scancode < 0 || scancode >= ScancodeCount) return 0;
    return CodeByScancode[scancode];
}

// SDL numbers the middle button 2 and the right one 3, so subtracting one would swap them. The
// second side button falls to -1, which callers must test before using the result as an index or a
// shift.
int ButtonOfSdlButton(int sdlButton) {
    switch (sdlButton) {
    case SDL_BUTTON_LEFT:
        return 0;
    case SDL_BUTTON_RIGHT:
        return 1;
    case SDL_BUTTON_MIDDLE:
        return 2;
    case SDL_BUTTON_X1:
        return 3;
    default:
        return -1;
    }
}
