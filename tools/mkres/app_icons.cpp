#include "tools/mkres/app_icons.h"

#include "tools/mkres/cairo_handles.h"
#include "tools/mkres/shapes.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <stdexcept>

namespace {

// Both icons are drawn on a 256-unit square and scaled to the size asked for.
constexpr double Design = 256;
constexpr double CardW = 132, CardH = 184, CardRadius = 16;

void SetRgb(cairo_t* cr, int r, int g, int b, double alpha = 1) {
    cairo_set_source_rgba(cr, r / 255.0, g / 255.0, b / 255.0, alpha);
}

// Lines thinner than about one pixel of the final icon vanish or smear; small icons get thicker
// ones in design units.
double Line(double designWidth, double scale) {
    return std::max(designWidth, 1.1 / scale);
}

void CardShadow(cairo_t* cr, double scale) {
    const double offset = std::max(4.0, 1.5 / scale);
    RoundedRectPath(cr, -CardW / 2 + offset, -CardH / 2 + offset, CardW, CardH, CardRadius);
    cairo_set_source_rgba(cr, 0, 0, 0, 0.28);
    cairo_fill(cr);
}

// A card's shadow and its blank, of the paper's colour, outlined.
void CardBlank(cairo_t* cr, double scale, int r, int g, int b) {
    CardShadow(cr, scale);
    RoundedRectPath(cr, -CardW / 2, -CardH / 2, CardW, CardH, CardRadius);
    SetRgb(cr, r, g, b);
    cairo_fill_preserve(cr);
    SetRgb(cr, 90, 90, 96);
    cairo_set_line_width(cr, Line(2.5, scale));
    cairo_stroke(cr);
}

// A card centred on the origin of the current space.
void CardBack(cairo_t* cr, double scale) {
    CardBlank(cr, scale, 250, 250, 246);
    const double inset = 14;
    RoundedRectPath(cr, -CardW / 2 + inset, -CardH / 2 + inset, CardW - 2 * inset,
                    CardH - 2 * inset, CardRadius - 8);
    SetRgb(cr, 34, 66, 156);
    cairo_fill_preserve(cr);
    // A lattice, as printed on card backs; only where there are pixels enough to show it.
    if (scale >= 0.18) {
        cairo_save(cr);
        cairo_clip(cr);
        SetRgb(cr, 120, 150, 220);
        cairo_set_line_width(cr, 3);
        for (double d = -CardH; d <= CardH; d += 18) {
            cairo_move_to(cr, -CardW, d - CardW);
            cairo_line_to(cr, CardW, d + CardW);
            cairo_move_to(cr, -CardW, d + CardW);
            cairo_line_to(cr, CardW, d - CardW);
        }
        cairo_stroke(cr);
        cairo_restore(cr);
    }
    cairo_new_path(cr);
}

void RedHeart(cairo_t* cr, double cx, double cy, double size, double scale) {
    HeartPath(cr, cx, cy, size);
    SetRgb(cr, 206, 20, 34);
    cairo_fill_preserve(cr);
    SetRgb(cr, 120, 8, 18);
    cairo_set_line_width(cr, Line(3, scale));
    cairo_stroke(cr);
}

void CardFace(cairo_t* cr, double scale) {
    CardBlank(cr, scale, 255, 255, 255);
    RedHeart(cr, 0, 6, 96, scale);
    // The corner index only where it can still be told from a smudge.
    if (scale >= 0.18) {
        RedHeart(cr, -CardW / 2 + 24, -CardH / 2 + 30, 26, scale);
        cairo_save(cr);
        cairo_rotate(cr, M_PI);
        RedHeart(cr, -CardW / 2 + 24, -CardH / 2 + 30, 26, scale);
        cairo_restore(cr);
    }
}

void DrawGameIcon(cairo_t* cr, double scale) {
    cairo_save(cr);
    cairo_translate(cr, 104, 126);
    cairo_rotate(cr, -0.26);
    CardBack(cr, scale);
    cairo_restore(cr);
    cairo_save(cr);
    cairo_translate(cr, 154, 132);
    cairo_rotate(cr, 0.14);
    CardFace(cr, scale);
    cairo_restore(cr);
}

// An open wooden crate with a card half out of it, and an arrow pointing out.
void DrawExtractorIcon(cairo_t* cr, double scale) {
    const double boxTop = 142, boxLeft = 30, boxW = 196, boxH = 94;
    // The crate's inside, behind the card.
    cairo_move_to(cr, boxLeft, boxTop);
    cairo_line_to(cr, boxLeft + 22, boxTop - 22);
    cairo_line_to(cr, boxLeft + boxW - 22, boxTop - 22);
    cairo_line_to(cr, boxLeft + boxW, boxTop);
    cairo_close_path(cr);
    SetRgb(cr, 98, 62, 30);
    cairo_fill(cr);

    cairo_save(cr);
    cairo_translate(cr, 118, 110);
    cairo_rotate(cr, -0.12);
    CardFace(cr, scale);
    cairo_restore(cr);

    RoundedRectPath(cr, boxLeft, boxTop, boxW, boxH, 8);
    SetRgb(cr, 176, 120, 62);
    cairo_fill_preserve(cr);
    SetRgb(cr, 92, 56, 24);
    cairo_set_line_width(cr, Line(4, scale));
    cairo_stroke(cr);
    // Planks.
    cairo_set_line_width(cr, Line(3, scale));
    for (double y : {boxTop + boxH / 3, boxTop + 2 * boxH / 3}) {
        cairo_move_to(cr, boxLeft + 4, y);
        cairo_line_to(cr, boxLeft + boxW - 4, y);
    }
    cairo_stroke(cr);

    // The arrow, up and out, at the right.
    const double ax = 204, tip = 30, shaft = 14, head = 34;
    cairo_move_to(cr, ax, tip);
    cairo_line_to(cr, ax + head, tip + head);
    cairo_line_to(cr, ax + shaft, tip + head);
    cairo_line_to(cr, ax + shaft, tip + 104);
    cairo_line_to(cr, ax - shaft, tip + 104);
    cairo_line_to(cr, ax - shaft, tip + head);
    cairo_line_to(cr, ax - head, tip + head);
    cairo_close_path(cr);
    SetRgb(cr, 40, 160, 70);
    cairo_fill_preserve(cr);
    SetRgb(cr, 14, 80, 30);
    cairo_set_line_width(cr, Line(3.5, scale));
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
}

void WriteIcon(void (*draw)(cairo_t*, double), int size, const std::filesystem::path& path) {
    Surface s = NewSurface(size, size);
    {
        Context c = NewContext(s);
        const double scale = size / Design;
        cairo_scale(c.get(), scale, scale);
        draw(c.get(), scale);
    }
    if (cairo_surface_write_to_png(s.get(), path.c_str()) != CAIRO_STATUS_SUCCESS)
        throw std::runtime_error("cannot write " + path.string());
}

} // namespace

void WriteAppIcons(const std::string& dir, const std::vector<int>& sizes) {
    for (int size : sizes) {
        if (size < 1 || size > 1024)
            throw std::runtime_error("no icon of size " + std::to_string(size));
        const std::filesystem::path folder = std::filesystem::path(dir) / std::to_string(size);
        std::filesystem::create_directories(folder);
        WriteIcon(DrawGameIcon, size, folder / "hearts.png");
        WriteIcon(DrawExtractorIcon, size, folder / "hearts-pak.png");
    }
}
