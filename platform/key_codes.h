#pragma once
// The one table between DirectInput key codes (what the game asks for: 1 Escape, 19 R, 25 P)
// and the window system's scancodes (USB HID keyboard usages).

#include <cstdint>

// The scancode of a DirectInput key code; 0 for a code no key has.
int ScancodeOfKeyCode(uint8_t code);
