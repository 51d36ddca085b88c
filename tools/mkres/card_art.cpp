#include "tools/mkres/card_art.h"

#include "tools/mkres/shapes.h"

#include <algorithm>
#include <cmath>

namespace {

// The corner radius of the card: how far in from the left its top row starts.
double CornerRadius(const CardShape& shape) {
    for (int x = 0; x < shape.Width / 2; ++x)
        if (shape.At(x, 0)) return std::max(2.0, x * 1.4);
    return 2.0;
}

} // namespace

CardShape ShapeOf(cairo_surface_t* face) {
    cairo_surface_flush(face);
    CardShape shape;
    shape.Width = cairo_image_surface_get_width(face);
    shape.Height = cairo_image_surface_get_height(face);
    shape.Inside.resize(static_cast<size_t>(shape.Width) * shape.Height);
    const unsigned char* data = cairo_image_surface_get_data(face);
    const int stride = cairo_image_surface_get_stride(face);
    for (int y = 0; y < shape.Height; ++y) {
        const auto* row = reinterpret_cast<const uint32_t*>(data + static_cast<size_t>(y) * stride);
        for (int x = 0; x < shape.Width; ++x)
            shape.Inside[static_cast<size_t>(y) * shape.Width + x] = (row[x] >> 24) >= 128;
    }
    return shape;
}

Surface DrawOwnBack(cairo_surface_t* face) {
    const CardShape shape = ShapeOf(face);
    const double w = shape.Width, h = shape.Height;
    const double radius = CornerRadius(shape);
    Surface s = NewSurface(shape.Width, shape.Height);
    Context c = NewContext(s);
    cairo_t* cr = c.get();

    // The face itself gives the outline; everything inside it is painted over.
    cairo_set_source_surface(cr, face, 0, 0);
    cairo_paint(cr);
    RoundedRectPath(cr, 1.5, 1.5, w - 3, h - 3, radius - 1);
    cairo_set_source_rgb(cr, 0.99, 0.99, 0.97);
    cairo_fill(cr);

    // The panel: deep red with a fine gold lattice.
    const double inset = std::round(w * 0.065);
    const double px = inset, py = inset, pw = w - 2 * inset, ph = h - 2 * inset;
    cairo_save(cr);
    RoundedRectPath(cr, px, py, pw, ph, radius * 0.6);
    cairo_clip_preserve(cr);
    cairo_pattern_t* red = cairo_pattern_create_radial(w / 2, h / 2, 0, w / 2, h / 2, h * 0.6);
    cairo_pattern_add_color_stop_rgb(red, 0, 0.72, 0.08, 0.12);
    cairo_pattern_add_color_stop_rgb(red, 1, 0.48, 0.03, 0.07);
    cairo_set_source(cr, red);
    cairo_fill(cr);
    cairo_pattern_destroy(red);

    const double step = w / 12;
    cairo_set_line_width(cr, 0.9);
    cairo_set_source_rgba(cr, 0.95, 0.78, 0.42, 0.55);
    for (double t = -h; t < w + h; t += step) {
        cairo_move_to(cr, t, 0);
        cairo_line_to(cr, t + h, h);
        cairo_move_to(cr, t, h);
        cairo_line_to(cr, t + h, 0);
    }
    cairo_stroke(cr);
    // Small hearts in the lattice cells along the middle of each row.
    cairo_set_source_rgba(cr, 0.98, 0.86, 0.55, 0.45);
    for (double y = step; y < h; y += step)
        for (double x = step / 2 + (static_cast<int>(std::lround(y / step)) % 2) * step / 2; x < w;
             x += step)
            HeartPath(cr, x, y - step / 2, step * 0.34);
    cairo_fill(cr);
    cairo_restore(cr);

    // Gold borders: one around the panel, one a little inside it.
    cairo_set_source_rgb(cr, 0.86, 0.68, 0.30);
    cairo_set_line_width(cr, 1.4);
    RoundedRectPath(cr, px, py, pw, ph, radius * 0.6);
    cairo_stroke(cr);
    cairo_set_line_width(cr, 0.8);
    RoundedRectPath(cr, px + 3, py + 3, pw - 6, ph - 6, radius * 0.4);
    cairo_stroke(cr);

    // A medallion in the middle with a heart.
    const double mw = pw * 0.42, mh = ph * 0.30;
    cairo_save(cr);
    cairo_translate(cr, w / 2, h / 2);
    cairo_scale(cr, mw / 2, mh / 2);
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    cairo_restore(cr);
    cairo_set_source_rgb(cr, 0.98, 0.94, 0.84);
    cairo_fill_preserve(cr);
    cairo_set_source_rgb(cr, 0.86, 0.68, 0.30);
    cairo_set_line_width(cr, 1.6);
    cairo_stroke(cr);
    HeartPath(cr, w / 2, h / 2 + mh * 0.03, mh * 0.55);
    cairo_set_source_rgb(cr, 0.75, 0.06, 0.12);
    cairo_fill(cr);

    // Nothing outside the face's own outline.
    c.reset();
    Surface cut = NewSurface(shape.Width, shape.Height);
    Context cc = NewContext(cut);
    cairo_set_source_surface(cc.get(), s.get(), 0, 0);
    cairo_mask_surface(cc.get(), face, 0, 0);
    return cut;
}

RgbImage DrawPassFrame(const CardShape& shape, int thickness) {
    // Outer edge dark, inner edge light: reads as a lit frame on white and on coloured faces.
    const Rgb bands[] = {
        {8, 40, 150}, {20, 80, 230}, {40, 120, 255}, {100, 170, 255}, {150, 200, 255}};
    RgbImage frame(shape.Width, shape.Height);
    const int reach = thickness;
    for (int y = 0; y < shape.Height; ++y)
        for (int x = 0; x < shape.Width; ++x) {
            if (!shape.At(x, y)) continue;
            // Distance to the nearest pixel outside the card (the picture's border counts).
            double nearest = reach + 1;
            for (int dy = -reach; dy <= reach; ++dy)
                for (int dx = -reach; dx <= reach; ++dx)
                    if (!shape.At(x + dx, y + dy)) nearest = std::min(nearest, std::hypot(dx, dy));
            if (nearest <= reach) {
                const int band = std::clamp(static_cast<int>(std::ceil(nearest)) - 1, 0, 4);
                frame.At(x, y) = bands[std::min(band, thickness - 1)];
            }
        }
    return frame;
}
