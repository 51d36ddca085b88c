#pragma once
// What a SurfaceHandle points at; seen only inside the platform layer.

#include <cstddef>
#include <cstdint>
#include <vector>

struct DxSurface {
    int Width = 0;
    int Height = 0;
    // RGB565, row after row, no padding.
    std::vector<uint16_t> Pixels;
    bool HasColorKey = false;
    uint16_t ColorKey = 0;

    uint16_t* Row(int y) { return Pixels.data() + static_cast<std::size_t>(y) * Width; }
    const uint16_t* Row(int y) const { return Pixels.data() + static_cast<std::size_t>(y) * Width; }
};
