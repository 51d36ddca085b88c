#pragma once
// A 32-bit picture with straight (not premultiplied) alpha, top row first: the form of the
// sharp pictures, which are blended by their alpha rather than keyed on magenta.

#include <cairo.h>

#include <cstddef>
#include <cstdint>
#include <vector>

struct Rgba {
    uint8_t R = 0, G = 0, B = 0, A = 0;
    bool operator==(const Rgba&) const = default;
};

struct RgbaImage {
    int Width = 0;
    int Height = 0;
    std::vector<Rgba> Pixels; // Width * Height, row by row from the top; transparent at first

    RgbaImage() = default;
    RgbaImage(int width, int height)
        : Width(width), Height(height), Pixels(static_cast<std::size_t>(width) * height) {}
    Rgba& At(int x, int y) { return Pixels[static_cast<std::size_t>(y) * Width + x]; }
    const Rgba& At(int x, int y) const { return Pixels[static_cast<std::size_t>(y) * Width + x]; }
};

// The surface's pixels with their alpha divided out; fully transparent pixels become (0,0,0,0).
RgbaImage StraightFromSurface(cairo_surface_t* surface);
