#pragma once
// The game's window, for the platform's other rooms: which window it is (the input), and
// whether it is there to take the keyboard (the event pump).

#include <cstdint>

// The window system's id of the game's window; 0 while the display is not open.
uint32_t DisplayWindowId();

// The window is minimised or hidden (or not open).
bool WindowAway();
// Has the game's window take the keyboard (see display_window.cpp).
void TakeKeyboardFocus();
