#include "tools/mkres/card_art.h"

#include "tools/mkres/shapes.h"

#include <algorithm>
#include <cmath>

namespace {

// The corner radius of the card, in pixels of the table's card size: how far in from the left
// its top row starts.
double CornerRadius(const CardShape& shape, int scale) {
    for (int x = 0; x < shape.Width / 2; ++x)
        if (shape.At(x, 0)) return std::max(2.0, x * 1.4 / scale);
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

Surface DrawOwnBack(cairo_surface_t* face, int scale) {
    const CardShape shape = ShapeOf(face);
    // Drawn in pixels of the table's card size.
    const double w = shape.Width / static_cast<double>(scale);
    const double h = shape.Height / static_cast<double>(scale);
    const double radius = CornerRadius(shape, scale);
    Surface s = NewSurface(shape.Width, shape.Height);
    Context c = NewContext(s);
    cairo_t* cr = c.get();

    // The face itself gives the outline; everything inside it is painted over.
    cairo_set_source_surface(cr, face, 0, 0);
    cairo_paint(cr);
    cairo_scale(cr, scale, scale);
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

namespace {

// Outer edge dark, inner edge light: reads as a lit frame on white and on coloured faces.
constexpr Rgb FrameBands[] = {
    {8, 40, 150}, {20, 80, 230}, {40, 120, 255}, {100, 170, 255}, {150, 200, 255}};

// The keyboard focus: the game's gold.
constexpr Rgb FocusGold{255, 204, 0};

// For every pixel of the card, the distance to the nearest pixel outside it (the picture's
// border counts as outside), or reach + 1 where none is that near; 0 outside the card.
std::vector<double> EdgeDistances(const CardShape& shape, int reach) {
    const int w = shape.Width, h = shape.Height;
    // Row by row first: how far along its own row the nearest outside pixel lies, up to
    // reach + 1 (beyond the picture's sides counts as outside).
    std::vector<int> along(static_cast<size_t>(w) * h);
    for (int y = 0; y < h; ++y) {
        int run = 0;
        for (int x = 0; x < w; ++x) {
            run = shape.At(x, y) ? std::min(run + 1, reach + 1) : 0;
            along[static_cast<size_t>(y) * w + x] = run;
        }
        run = 0;
        for (int x = w - 1; x >= 0; --x) {
            run = shape.At(x, y) ? std::min(run + 1, reach + 1) : 0;
            int& d = along[static_cast<size_t>(y) * w + x];
            d = std::min(d, run);
        }
    }
    std::vector<double> distance(along.size(), 0.0);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            if (!shape.At(x, y)) continue;
            double nearest = reach + 1;
            for (int dy = -reach; dy <= reach; ++dy) {
                const int sy = y + dy;
                const int dx = sy < 0 || sy >= h ? 0 : along[static_cast<size_t>(sy) * w + x];
                if (dx <= reach) nearest = std::min(nearest, std::hypot(dx, dy));
            }
            distance[static_cast<size_t>(y) * w + x] = nearest;
        }
    return distance;
}

// The band colour `nearest` pixels in from the card's edge, in a frame drawn `scale` times the
// table's size.
Rgb BandColour(double nearest, int thickness, int scale) {
    const int band = std::clamp(static_cast<int>(std::ceil(nearest / scale)) - 1, 0, 4);
    return FrameBands[std::min(band, thickness - 1)];
}

} // namespace

RgbImage DrawPassFrame(const CardShape& shape, int thickness) {
    RgbImage frame(shape.Width, shape.Height);
    const std::vector<double> distance = EdgeDistances(shape, thickness);
    for (int y = 0; y < shape.Height; ++y)
        for (int x = 0; x < shape.Width; ++x) {
            const double nearest = distance[static_cast<size_t>(y) * shape.Width + x];
            if (nearest > 0 && nearest <= thickness)
                frame.At(x, y) = BandColour(nearest, thickness, 1);
        }
    return frame;
}

RgbaImage DrawSoftPassFrame(cairo_surface_t* face, int scale, int thickness) {
    const RgbaImage card = StraightFromSurface(face);
    const int reach = thickness * scale;
    const std::vector<double> distance = EdgeDistances(ShapeOf(face), reach);
    RgbaImage frame(card.Width, card.Height);
    for (int y = 0; y < card.Height; ++y)
        for (int x = 0; x < card.Width; ++x) {
            if (card.At(x, y).A == 0) continue;
            // The faint rim just outside the card's shape belongs to the outermost band.
            const double nearest = std::max(distance[static_cast<size_t>(y) * card.Width + x], 1.0);
            if (nearest > reach + 1) continue;
            // The outer edge takes the card's own soft outline, the inner edge fades over one
            // pixel.
            const double inner = std::clamp(reach + 1 - nearest, 0.0, 1.0);
            const Rgb c = BandColour(std::min<double>(nearest, reach), thickness, scale);
            frame.At(x, y) = {c.R, c.G, c.B, ToByte(static_cast<float>(card.At(x, y).A * inner))};
        }
    return frame;
}

RgbaImage DrawFocusFrame(cairo_surface_t* back, int band) {
    const RgbaImage card = StraightFromSurface(back);
    RgbaImage frame(card.Width, card.Height);
    for (int y = 0; y < card.Height; ++y)
        for (int x = 0; x < card.Width; ++x) {
            const bool inBand =
                x < band || x >= card.Width - band || y < band || y >= card.Height - band;
            if (inBand) frame.At(x, y) = {FocusGold.R, FocusGold.G, FocusGold.B, card.At(x, y).A};
        }
    return frame;
}
