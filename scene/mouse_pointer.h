#pragma once
// The game's own mouse pointer, drawn last into every frame.

#include "platform/dx_types.h"

// Reads the pointer again, then draws the first width x height pixels of `surface` with the hot
// spot on the pointer's position, clipped like every sprite.
void DrawMouseCursor(SurfaceHandle surface, int hotX, int hotY, int width, int height,
                     bool useColorKey);
