#pragma once
// Bitmap font strips: one 19x27 cell per character code 32..127, 20 cells to a row, on magenta.
// The game draws a string cell by cell, 17 pixels apart, so every glyph is centred in its cell
// and kept narrow enough not to run into its neighbours.

#include "tools/mkres/font_face.h"
#include "tools/mkres/rgb_image.h"
#include "tools/mkres/rgba_image.h"

#include <string>
#include <vector>

inline constexpr int StripCellWidth = 19;
inline constexpr int StripCellHeight = 27;
inline constexpr int StripColumns = 20;
inline constexpr int StripFirstCode = 32;
inline constexpr int StripLastCode = 127;

struct StripFace {
    const FontFace* Face = nullptr;
    std::string Only; // the characters taken from this face; empty: any it has
};

struct StripStyle {
    Rgb Ink;
    bool Outlined = false;
    Rgb Outline;
    Rgb Under; // what the text is drawn on: soft edges are mixed into this colour
    // In pixels of the game's cell:
    int Baseline = 21;        // from the top of the cell
    int CapHeight = 17;       // height of "H" (or "8") in pixels
    int MaxWidth = 17;        // wider glyphs are narrowed to this
    int Embolden = 0;         // strokes made this much (1/64 pixel) thicker
    bool KeepSpacing = false; // place by the font's own advance (monospaced faces)
};

// The strip before it becomes a picture: every pixel's ink colour and how much of the pixel
// the ink (with its outline) covers.
struct InkStrip {
    int Scale = 1; // times the game's cell size
    int Width = 0, Height = 0;
    std::vector<Rgb> Colour;
    std::vector<float> Cover; // 0..1
};

// Draws the strip at `scale` times the game's cell size, all metrics of the style scaled with
// it. Each character is taken from the first face that may and can draw it (a glyph without
// ink does not count). Codes no face has stay blank, and so does 127 (delete).
InkStrip DrawInkStrip(const std::vector<StripFace>& faces, const StripStyle& style, int scale);

// The classic strip: soft edges mixed into the colour the text stands on, magenta around.
RgbImage KeyedStrip(const InkStrip& strip, Rgb under);

// The sharp strip: the ink's colour with its coverage as alpha, transparent around.
RgbaImage SoftStrip(const InkStrip& strip);
