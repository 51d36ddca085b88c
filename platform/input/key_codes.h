#pragma once
// The one table between DirectInput key codes (what the game asks for: 1 Escape, 19 R, 25 P)
// and the window system's scancodes (USB HID keyboard usages), and between the window system's
// mouse buttons and ours (0 left, 1 right, 2 middle, 3 the first side button).

#include <cstdint>

// The scancode of a DirectInput key code; 0 for a code no key has.
int ScancodeOfKeyCode(uint8_t code);
// The DirectInput key code of a scancode; 0 for a scancode no code has.
int KeyCodeOfScancode(int scancode);
// Our number of one of SDL's mouse buttons (SDL_BUTTON_LEFT ...); -1 for one we do not read.
int ButtonOfSdlButton(int sdlButton);
