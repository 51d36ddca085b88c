#pragma once
// Reading the pixels of a cairo ARGB32 surface: native-endian 32-bit words, premultiplied.

#include <cairo.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <stdexcept>

struct Argb {
    uint8_t A, R, G, B;
};

// The surface must be flushed (CheckArgb does that).
inline Argb PixelAt(const unsigned char* data, int stride, int x, int y) {
    uint32_t word;
    const unsigned char* p = data + static_cast<size_t>(y) * stride + static_cast<size_t>(x) * 4;
    std::copy(p, p + 4, reinterpret_cast<unsigned char*>(&word));
    return {static_cast<uint8_t>(word >> 24), static_cast<uint8_t>(word >> 16),
            static_cast<uint8_t>(word >> 8), static_cast<uint8_t>(word)};
}

// The channel with the alpha divided out, rounded; alpha must not be zero.
inline uint8_t Unpremultiply(uint8_t channel, uint8_t alpha) {
    return static_cast<uint8_t>(std::min(255, (channel * 255 + alpha / 2) / alpha));
}

inline void CheckArgb(cairo_surface_t* surface) {
    if (cairo_image_surface_get_format(surface) != CAIRO_FORMAT_ARGB32)
        throw std::runtime_error("expected an ARGB32 surface");
    cairo_surface_flush(surface);
}

// An image of the surface's size, each pixel set by `convert` from the surface's pixel there;
// `convert` leaves the ones it does not want as they start (the key, or transparent).
template <class Image, class Convert>
Image ConvertedSurface(cairo_surface_t* surface, Convert convert) {
    CheckArgb(surface);
    const int w = cairo_image_surface_get_width(surface);
    const int h = cairo_image_surface_get_height(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    const unsigned char* data = cairo_image_surface_get_data(surface);
    Image out(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            convert(PixelAt(data, stride, x, y), out.At(x, y));
    return out;
}
