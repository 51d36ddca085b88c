#pragma once
// The pictures of a deck that its SVG does not give us in the game's form: the keyed faces,
// a back of our own for decks whose back does not suit the table, the blue frame that marks a
// card chosen for passing and the gold one that shows the keyboard's card.

#include "tools/mkres/cairo_handles.h"
#include "tools/mkres/rgb_image.h"
#include "tools/mkres/rgba_image.h"

// Which pixels belong to the card: alpha at least one half, as the keyed faces have it.
struct CardShape {
    int Width = 0, Height = 0;
    std::vector<bool> Inside;
    bool At(int x, int y) const {
        return x >= 0 && y >= 0 && x < Width && y < Height &&
               Inside[static_cast<size_t>(y) * Width + x];
    }
};

CardShape ShapeOf(cairo_surface_t* face);

// A red lattice back with a white margin, cut to the outline of `face` (a rendered face of the
// same deck, `scale` times the table's card size), so that it lines up with the faces in a pile.
Surface DrawOwnBack(cairo_surface_t* face, int scale = 1);

// How wide the pass mark's band is on the table, in pixels.
inline constexpr int PassFrameThickness = 4;

// A blue band `thickness` pixels wide just inside the card's outline, magenta elsewhere.
RgbImage DrawPassFrame(const CardShape& shape, int thickness = PassFrameThickness);

// The same band for a face drawn `scale` times larger, with the face's soft outline as its
// outer edge and transparent elsewhere.
RgbaImage DrawSoftPassFrame(cairo_surface_t* face, int scale, int thickness = PassFrameThickness);

// The keyboard focus frame the game otherwise makes when it loads a deck: a gold band `band`
// pixels wide along the picture's sides, cut to the card back's (soft) outline.
RgbaImage DrawFocusFrame(cairo_surface_t* back, int band);
