#pragma once
// Whole pictures decoded with Debian's libpng and libjpeg, for comparing the sharp archive's
// pictures with the classic ones pixel by pixel.

#include "tests/mkres/archive_reader.h"

struct AlphaPixel {
    uint8_t R, G, B, A;
};

struct AlphaBitmap {
    int Width = 0, Height = 0;
    std::vector<AlphaPixel> Pixels; // top row first, straight alpha
    AlphaPixel At(int x, int y) const { return Pixels[static_cast<size_t>(y) * Width + x]; }
};

// Any PNG, expanded to 8-bit RGBA (opaque where the file has no alpha). Fails the current
// test on a broken file.
AlphaBitmap DecodePng(const Bytes& file);

// A JPEG as opaque RGBA.
AlphaBitmap DecodeJpeg(const Bytes& file);
