#pragma once
// A plain 24-bit picture, top row first, and the conversions from cairo surfaces that every
// picture of the archive goes through.

#include <cairo.h>

#include <cstddef>
#include <cstdint>
#include <vector>

struct Rgb {
    uint8_t R = 0, G = 0, B = 0;
    bool operator==(const Rgb&) const = default;
};

inline constexpr Rgb Magenta{255, 0, 255};

struct RgbImage {
    int Width = 0;
    int Height = 0;
    std::vector<Rgb> Pixels; // Width * Height, row by row from the top

    RgbImage() = default;
    RgbImage(int width, int height, Rgb fill = Magenta)
        : Width(width), Height(height), Pixels(static_cast<std::size_t>(width) * height, fill) {}
    Rgb& At(int x, int y) { return Pixels[static_cast<std::size_t>(y) * Width + x]; }
    const Rgb& At(int x, int y) const { return Pixels[static_cast<std::size_t>(y) * Width + x]; }
};

// The game keys its pictures on magenta after they are converted to RGB565, so every colour
// whose 565 form is 0xF81F vanishes. A picture's own pixels must never land there.
bool IsKeyColour565(Rgb c);
Rgb KeySafe(Rgb c);

// Pixels with at least `threshold` alpha (0..255) keep their un-premultiplied colour, the rest
// become pure magenta: a keyed blit has no half-transparent pixels, so a soft edge would show
// as a pink fringe.
RgbImage KeyedFromSurface(cairo_surface_t* surface, int threshold = 128);

// Like KeyedFromSurface, but kept pixels are composited over `under`, the colour the picture
// will be drawn on: its soft edges then still look soft there.
RgbImage KeyedOver(cairo_surface_t* surface, Rgb under, int threshold);

// The surface composited over one solid colour, for pictures that are never keyed.
RgbImage OpaqueFromSurface(cairo_surface_t* surface, Rgb under);

// An ARGB32 surface holding the picture (magenta stays opaque magenta).
cairo_surface_t* SurfaceFromImage(const RgbImage& image);

// Clamps a float channel value 0..255 to a byte, rounding.
uint8_t ToByte(float v);
