/*
 * Adds closed outlines to the current cairo path, leaving fill or stroke to the caller.
 */
#include "tools/mkres/shapes.h"

#include <algorithm>
#include <cmath>

void RoundedRectPath(cairo_t* cr, double x, double y, double w, double h, double r) {
    // A 10 by 4 box asked for radius 3 gets 2, so the corners cannot overlap.
    r = std::max(0.0, std::min({r, w / 2, h / 2}));
    // Otherwise a line would join the first arc to any earlier current point.
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + w - r, y + r, r, -M_PI / 2, 0);
    cairo_arc(cr, x + w - r, y + h - r, r, 0, M_PI / 2);
    cairo_arc(cr, x + r, y + h - r, r, M_PI / 2, M_PI);
    cairo_arc(cr, x + r, y + r, r, M_PI, 3 * M_PI / 2);
    cairo_close_path(cr);
}

void HeartPath(cairo_t* cr, double cx, double cy, double size) {
    const double s = size / 2;
    cairo_move_to(cr, cx, cy + s);
    cairo_curve_to(cr, cx - 1.3 * s, cy + 0.1 * s, cx - 1.1 * s, cy - 1.05 * s, cx, cy - 0.45 * s);
    cairo_curve_to(cr, cx + 1.1 * s, cy - 1.05 * s, cx + 1.3 * s, cy + 0.1 * s, cx, cy + s);
    cairo_close_path(cr);
}
