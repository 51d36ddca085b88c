/*
 * Draws the score sheet, the two pen lines and the mouse pointer with cairo. Each picture has one
 * drawing function that works in the table's pixels and lets cairo enlarge by `scale`, so the
 * plain and the sharp versions share their geometry. The public functions differ in the last step:
 * the plain ones turn the surface into an RGB image in which Magenta marks the empty pixels, the
 * sharp ones into an RGBA image. Only the score sheet then gets paper grain, which must come after
 * that conversion because it works on finished pixels.
 */
#include "tools/mkres/table_pictures.h"

#include "tools/mkres/cairo_handles.h"
#include "tools/mkres/palette.h"
#include "tools/mkres/prng.h"
#include "tools/mkres/shapes.h"

#include <cmath>

namespace {

// Sheet positions, in pixels of the 800x600 sheet (the table's position minus (156, 4)).
constexpr double BandHeight = 46;
constexpr double MarginX = 40;
// Each rule lies 23 pixels below the y of its writing: the first deal row is at 125 - 4 = 121 on
// the sheet and its rule at 144, the totals at 434 and 457, the result at 465 and 488. Moving one
// without the other breaks the fit with the game's text.
constexpr double FirstRuleY = 144; // under the first deal row; one rule per row after it
constexpr double RowStep = 31;
// The rules run from 144 to 144 + 8 * 31 = 392. A tenth would fall at 423, just above the pen line
// at 430 - 4 = 426.
constexpr int RuledRows = 9; // the tenth row sits on the pen line above the totals
constexpr double TotalsRuleY = 457;
constexpr double ResultRuleY = 488;

void SetSource(cairo_t* cr, Rgb c, double alpha = 1) {
    cairo_set_source_rgba(cr, c.R / 255.0, c.G / 255.0, c.B / 255.0, alpha);
}

void CentredText(cairo_t* cr, const char* text, double cx, double baseline) {
    // Centres by the advance width, with the font and size currently set on cr, so both must be
    // set before the call.
    cairo_text_extents_t e;
    cairo_text_extents(cr, text, &e);
    cairo_move_to(cr, cx - e.x_advance / 2, baseline);
    cairo_show_text(cr, text);
}

// The two overloads of Blank and Lightened let AddGrain work on both image types: empty means
// Magenta in a keyed image and alpha 0 in the other.
bool Blank(const Rgb& p) {
    return p == Magenta;
}
bool Blank(const Rgba& p) {
    return p.A == 0;
}
Rgb Lightened(const Rgb& p, int d) {
    // A paper pixel that became exactly Magenta would count as empty, so the new colour goes
    // through KeySafe.
    return KeySafe({ToByte(p.R + d), ToByte(p.G + d), ToByte(p.B + d)});
}
Rgba Lightened(const Rgba& p, int d) {
    return {ToByte(p.R + d), ToByte(p.G + d), ToByte(p.B + d), p.A};
}

// Paper is never perfectly even: each pixel of the table's sheet (each `scale` x `scale` block
// of a larger one) a little lighter or darker.
template <class Image> void AddGrain(Image& image, int scale) {
    // The fixed seed repeats the same grain on every run and at every scale.
    Prng rng(0x5C0E5EE7u + static_cast<uint64_t>(ScoreSheetWidth));
    for (int y = 0; y < image.Height / scale; ++y)
        for (int x = 0; x < image.Width / scale; ++x) {
            // With Uniform below 1 the product truncates to 0..6, so d runs from -3 to 3. The
            // number is drawn before the blank test, once per table pixel, which keeps the
            // sequence in step whatever is empty.
            const int d = static_cast<int>(rng.Uniform() * 7) - 3;
            // At scale 2, table pixel (3, 1) covers columns 6 and 7 of rows 2 and 3, all shifted
            // by the same d.
            for (int by = y * scale; by < (y + 1) * scale; ++by)
                for (int bx = x * scale; bx < (x + 1) * scale; ++bx) {
                    auto& p = image.At(bx, by);
                    if (!Blank(p)) p = Lightened(p, d);
                }
        }
}

Surface ScoreSheet(const FontFace& titleFont, int scale) {
    Surface s = NewSurface(ScoreSheetWidth * scale, ScoreSheetHeight * scale);
    {
        Context c = NewContext(s);
        cairo_t* cr = c.get();
        cairo_scale(cr, scale, scale);
        const double W = ScoreSheetWidth, H = ScoreSheetHeight;

        RoundedRectPath(cr, 0.5, 0.5, W - 1, H - 1, 9);
        SetSource(cr, Paper);
        // The path is kept after filling because cairo_clip needs it: the band, rules and margins
        // are drawn straight to the edges and cut off at the rounded corners.
        cairo_fill_preserve(cr);
        cairo_save(cr);
        cairo_clip(cr);

        // The printed heading band with the game's name between two hearts.
        cairo_rectangle(cr, 0, 0, W, BandHeight);
        SetSource(cr, SheetRed);
        cairo_fill(cr);
        cairo_rectangle(cr, 0, BandHeight, W, 2);
        SetSource(cr, {110, 12, 22});
        cairo_fill(cr);
        cairo_set_font_face(cr, titleFont.Cairo());
        cairo_set_font_size(cr, 30);
        SetSource(cr, Paper);
        CentredText(cr, "Score Sheet", W / 2, 34);
        for (double x : {W / 2 - 118, W / 2 + 118}) {
            HeartPath(cr, x, 24, 18);
            cairo_fill(cr);
        }

        // The printed rules: one per deal row, the totals and the result.
        cairo_set_line_width(cr, 1);
        SetSource(cr, RuleBlue);
        for (int k = 0; k < RuledRows; ++k) {
            // The half pixel puts a line of width 1 on exactly one pixel row: 144.5 covers 144 to
            // 145. On the boundary it would smear over two rows at scale 1.
            const double y = FirstRuleY + k * RowStep + 0.5;
            cairo_move_to(cr, 12, y);
            cairo_line_to(cr, W - 12, y);
        }
        for (double y : {TotalsRuleY + 0.5, ResultRuleY + 0.5}) {
            cairo_move_to(cr, 12, y);
            cairo_line_to(cr, W - 12, y);
        }
        cairo_stroke(cr);

        // A double red margin, as on a school pad.
        SetSource(cr, MarginRed);
        for (double x : {MarginX + 0.5, MarginX + 3.5}) {
            cairo_move_to(cr, x, BandHeight + 2);
            cairo_line_to(cr, x, H);
        }
        cairo_stroke(cr);

        // Small print at the foot.
        cairo_set_font_size(cr, 15);
        SetSource(cr, SheetRed, 0.8);
        CentredText(cr, "lowest total wins", W / 2, H - 24);
        cairo_restore(cr);

        // Drawn after the restore has lifted the clip, which would otherwise cut away the outer
        // half of the outline.
        RoundedRectPath(cr, 0.5, 0.5, W - 1, H - 1, 9);
        cairo_set_line_width(cr, 1.2);
        SetSource(cr, {150, 138, 108});
        cairo_stroke(cr);
    }
    return s;
}

// A pen stroke on the sheet: slightly uneven in thickness, as drawn with a ruler.
Surface PenLine(int length, bool horizontal, uint64_t seed, int scale) {
    const int thick = 4;
    const int w = horizontal ? length : thick, h = horizontal ? thick : length;
    Surface s = NewSurface(w * scale, h * scale);
    {
        Context c = NewContext(s);
        cairo_t* cr = c.get();
        cairo_scale(cr, scale, scale);
        if (!horizontal) {
            // Turns the horizontal stroke upright, so one drawing routine serves both lines: a
            // point (x, y) lands on (4 - y, x), for example (100, 2) on (2, 100).
            cairo_translate(cr, thick, 0);
            cairo_rotate(cr, M_PI / 2);
        }
        Prng rng(seed);
        const double wobble = rng.Between(0, 6.28);
        // One point about every 6 pixels: length 270 gives 45 steps, and the last one ends at x =
        // 1 + 268 = 269.
        const int steps = length / 6;
        cairo_move_to(cr, 1, thick / 2.0);
        for (int i = 1; i <= steps; ++i) {
            const double x = 1 + (length - 2.0) * i / steps;
            // The centre strays at most 0.35 from 2; with half the line width, 1.2, the stroke
            // stays between 0.45 and 3.55 and fits the 4 pixels.
            cairo_line_to(cr, x, thick / 2.0 + 0.35 * std::sin(wobble + x / 37));
        }
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_set_line_width(cr, 2.4);
        SetSource(cr, PenBlue);
        cairo_stroke(cr);
    }
    return s;
}

Surface HorizontalLine(int scale) {
    return PenLine(270, true, 0x11AE, scale);
}

Surface VerticalLine(int scale) {
    return PenLine(400, false, 0x22AE, scale);
}

Surface MousePointer(int scale, bool softEdges) {
    Surface s = NewSurface(32 * scale, 32 * scale);
    {
        Context c = NewContext(s);
        cairo_t* cr = c.get();
        cairo_scale(cr, scale, scale);
        // A keyed pointer gets hard edges: it is drawn over anything, so no edge colour would
        // suit.
        if (!softEdges) cairo_set_antialias(cr, CAIRO_ANTIALIAS_NONE);
        const double arrow[][2] = {{0, 0},      {0, 14.5}, {3.5, 11.2}, {6, 15.8},
                                   {8.3, 14.8}, {6, 10.2}, {10.6, 10.2}};
        // Puts the arrow's tip in the middle of table pixel (16, 16) rather than on its corner.
        cairo_translate(cr, 16.5, 16.5);
        cairo_move_to(cr, arrow[0][0], arrow[0][1]);
        for (const auto& p : arrow)
            cairo_line_to(cr, p[0], p[1]);
        cairo_close_path(cr);
        cairo_set_source_rgb(cr, 1, 1, 1);
        cairo_fill_preserve(cr);
        cairo_set_line_width(cr, 1);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_MITER);
        cairo_set_source_rgb(cr, 0, 0, 0);
        cairo_stroke(cr);
    }
    return s;
}

} // namespace

RgbImage DrawScoreSheet(const FontFace& titleFont) {
    // The colour passed is the one the picture lies on: the green cloth for the sheet, and paper
    // for the pen lines below.
    RgbImage sheet = KeyedOver(ScoreSheet(titleFont, 1).get(), BaizeGreen, 96);
    AddGrain(sheet, 1);
    return sheet;
}

RgbImage DrawHorizontalLine() {
    return KeyedOver(HorizontalLine(1).get(), Paper, 80);
}

RgbImage DrawVerticalLine() {
    return KeyedOver(VerticalLine(1).get(), Paper, 80);
}

RgbImage DrawMousePointer() {
    return KeyedFromSurface(MousePointer(1, false).get(), 128);
}

RgbaImage DrawSharpScoreSheet(const FontFace& titleFont, int scale) {
    RgbaImage sheet = StraightFromSurface(ScoreSheet(titleFont, scale).get());
    AddGrain(sheet, scale);
    return sheet;
}

RgbaImage DrawSharpHorizontalLine(int scale) {
    return StraightFromSurface(HorizontalLine(scale).get());
}

RgbaImage DrawSharpVerticalLine(int scale) {
    return StraightFromSurface(VerticalLine(scale).get());
}

RgbaImage DrawSharpMousePointer(int scale) {
    return StraightFromSurface(MousePointer(scale, true).get());
}
