/*
 * Reads one pixel of a row-by-row picture: at width 800, (5, 2) is index 1605.
 */
#include "support/screen_snapshot.h"

#include <cstddef>

Rgb Snapshot::At(int x, int y) const {
    if (x < 0 || y < 0 || x >= Width || y >= Height) return {};
    const uint32_t p = Pixels[static_cast<std::size_t>(y) * Width + x];
    return {static_cast<int>((p >> 16) & 0xFF), static_cast<int>((p >> 8) & 0xFF),
            static_cast<int>(p & 0xFF)};
}
