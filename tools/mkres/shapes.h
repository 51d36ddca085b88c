#pragma once
// Small vector shapes shared by several pictures.

#include <cairo.h>

void RoundedRectPath(cairo_t* cr, double x, double y, double w, double h, double r);
// A heart centred on (cx, cy), `size` high.
void HeartPath(cairo_t* cr, double cx, double cy, double size);
