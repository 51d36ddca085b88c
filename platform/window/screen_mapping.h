#pragma once
// How the back buffer sits in the window: scaled as large as fits, aspect kept, centred, black
// bars on the sides that are left over. And the way back, from a window pixel to a back-buffer
// pixel.

#include "platform/dx_types.h"

#include <cstdint>

// The area of an outW x outH window that shows a bufW x bufH back buffer.
DxRect LetterboxRect(int outW, int outH, int bufW, int bufH);

// A pointer position in window pixels, in back-buffer pixels: scaled through `area` (the
// letterbox rectangle) when `scale` is set, else only moved by the area's corner. Not clamped.
// Products are 64-bit and the division truncates toward zero.
void MapCursorToBackBuffer(int32_t cursorX, int32_t cursorY, const DxRect& area, int bufW, int bufH,
                           bool scale, int32_t& x, int32_t& y);

// Keeps `v` inside lo..hi, both ends allowed.
int32_t ClampToBounds(int32_t v, int32_t lo, int32_t hi);
