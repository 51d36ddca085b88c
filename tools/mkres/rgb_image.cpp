/*
 * Converts between cairo's premultiplied surfaces and 24-bit images in which magenta means nothing
 * is drawn. The keyed conversions leave dropped pixels at the image's magenta fill and nudge kept
 * colours off the key. The opaque one blends over a solid colour, and the way back to a surface
 * makes each pixel opaque.
 */
#include "tools/mkres/rgb_image.h"

#include "tools/mkres/surface_pixels.h"

#include <algorithm>
#include <cmath>

bool IsKeyColour565(Rgb c) {
    // Near-magentas match too: (250, 3, 249) shifts down to 31, 0, 31.
    return (c.R >> 3) == 31 && (c.G >> 2) == 0 && (c.B >> 3) == 31;
}

Rgb KeySafe(Rgb c) {
    // 4 is the smallest green that survives the shift by two.
    if (IsKeyColour565(c)) c.G = 4;
    return c;
}

uint8_t ToByte(float v) {
    return static_cast<uint8_t>(std::clamp(std::lround(v), 0L, 255L));
}

RgbImage KeyedFromSurface(cairo_surface_t* surface, int threshold) {
    return ConvertedSurface<RgbImage>(surface, [threshold](const Argb& p, Rgb& to) {
        // The zero test keeps Unpremultiply from dividing by zero when the threshold is 0.
        if (p.A < threshold || p.A == 0) return;
        to = KeySafe({Unpremultiply(p.R, p.A), Unpremultiply(p.G, p.A), Unpremultiply(p.B, p.A)});
    });
}

RgbImage KeyedOver(cairo_surface_t* surface, Rgb under, int threshold) {
    // Must come before the pixels are read below, since it also checks the format and flushes the
    // surface.
    const RgbImage over = OpaqueFromSurface(surface, under);
    const int stride = cairo_image_surface_get_stride(surface);
    const unsigned char* data = cairo_image_surface_get_data(surface);
    RgbImage out(over.Width, over.Height);
    for (int y = 0; y < over.Height; ++y)
        for (int x = 0; x < over.Width; ++x)
            if (PixelAt(data, stride, x, y).A >= std::max(threshold, 1))
                out.At(x, y) = KeySafe(over.At(x, y));
    return out;
}

RgbImage OpaqueFromSurface(cairo_surface_t* surface, Rgb under) {
    return ConvertedSurface<RgbImage>(surface, [under](const Argb& p, Rgb& to) {
        // The surface's channels already carry their alpha, so only the colour beneath is
        // weighted: 128 at alpha 128 over 100 gives 128 + 50 = 178.
        const int rest = 255 - p.A;
        to = {static_cast<uint8_t>(p.R + (under.R * rest + 127) / 255),
              static_cast<uint8_t>(p.G + (under.G * rest + 127) / 255),
              static_cast<uint8_t>(p.B + (under.B * rest + 127) / 255)};
    });
}

// The caller owns the returned surface and must destroy it.
cairo_surface_t* SurfaceFromImage(const RgbImage& image) {
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, image.Width, image.Height);
    cairo_surface_flush(s);
    unsigned char* data = cairo_image_surface_get_data(s);
    const int stride = cairo_image_surface_get_stride(s);
    for (int y = 0; y < image.Height; ++y)
        for (int x = 0; x < image.Width; ++x) {
            const Rgb c = image.At(x, y);
            const uint32_t word = 0xFF000000u | (uint32_t{c.R} << 16) | (uint32_t{c.G} << 8) | c.B;
            const auto* src = reinterpret_cast<const unsigned char*>(&word);
            std::copy(src, src + 4, data + static_cast<size_t>(y) * stride + x * 4);
        }
    cairo_surface_mark_dirty(s);
    return s;
}
