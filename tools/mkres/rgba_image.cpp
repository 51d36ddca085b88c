/*
 * Divides the alpha out of a surface's pixels, leaving fully transparent ones at their zero start.
 */
#include "tools/mkres/rgba_image.h"

#include "tools/mkres/surface_pixels.h"

RgbaImage StraightFromSurface(cairo_surface_t* surface) {
    return ConvertedSurface<RgbaImage>(surface, [](const Argb& p, Rgba& to) {
        if (p.A == 0) return;
        to = {Unpremultiply(p.R, p.A), Unpremultiply(p.G, p.A), Unpremultiply(p.B, p.A), p.A};
    });
}
