#pragma once
// For the input half of the platform layer: which window is the game's.

#include <cstdint>

// The window system's id of the game's window; 0 while the display is not open.
uint32_t DisplayWindowId();

// The window is minimised or hidden (or not open).
bool WindowAway();
// Has the game's window take the keyboard (see display_window.cpp).
void TakeKeyboardFocus();
