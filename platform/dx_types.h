#pragma once
// The two types the drawing code hands to the display: rectangles and surface handles.

#include <cstdint>

// Left, top, right, bottom; right and bottom are exclusive. As a source rectangle, all four
// zero stand for the whole surface.
struct DxRect {
    int32_t left = 0;
    int32_t top = 0;
    int32_t right = 0;
    int32_t bottom = 0;
    bool operator==(const DxRect&) const = default;
};

// A picture in display memory. Only the platform layer sees inside; everyone else keeps the
// handle, passes it to the blits and gives it back with ReleaseSurface.
struct DxSurface;
using SurfaceHandle = DxSurface*;
