#pragma once
// For the input half of the platform layer: which window is the game's.

#include <cstdint>

// The window system's id of the game's window; 0 while the display is not open.
uint32_t DisplayWindowId();
