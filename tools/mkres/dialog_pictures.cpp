/*
 * Draws the options dialog's PNG pictures with cairo: a single sample card, or a banner with a fan
 * of cards and a title. Both make a surface, draw on it through a context and then write it out,
 * and both leave the cards to one helper that adds the shadow. A failed write ends in an
 * exception.
 */
#include "tools/mkres/dialog_pictures.h"

#include "tools/mkres/baize.h"
#include "tools/mkres/rgb_image.h"
#include "tools/mkres/shapes.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace {

void WritePng(cairo_surface_t* s, const std::string& path) {
    if (cairo_surface_write_to_png(s, path.c_str()) != CAIRO_STATUS_SUCCESS)
        throw std::runtime_error("cannot write " + path);
}

// A card with a soft shadow, drawn with its top-left corner at (x, y) of the current space.
void DrawCardWithShadow(cairo_t* cr, const LoadedDeck& d, const std::string& id, double x, double y,
                        double w, double h, double shadow) {
    // The card is drawn once into a group and the pattern used twice: its alpha shapes the shadow,
    // then its colours are painted on top. Popping the group hands over a reference, hence the
    // destroy at the end.
    cairo_push_group(cr);
    d.Deck->Draw(cr, id, x, y, w, h);
    cairo_pattern_t* card = cairo_pop_group(cr);
    // Three faint copies at different offsets make the shadow soft: with shadow 3 they lie at (3,
    // 4.5), (2, 3) and (1, 1.5), darkest where they overlap.
    for (int k = 3; k >= 1; --k) {
        cairo_save(cr);
        cairo_translate(cr, shadow * k / 3, shadow * k / 2);
        cairo_set_source_rgba(cr, 0, 0, 0, 0.12);
        cairo_mask(cr, card);
        cairo_restore(cr);
    }
    cairo_set_source(cr, card);
    cairo_paint(cr);
    cairo_pattern_destroy(card);
}

} // namespace

void WriteDeckPicture(const LoadedDeck& d, const std::string& path) {
    const DeckRow& row = *d.Row;
    const double aspect = static_cast<double>(row.CardWidth) / row.CardHeight;
    const double room = 4; // for the shadow
    // The height is filled first and the width only checked: a 72x96 card in a 70x100 picture
    // starts as 72 by 96, is wider than the 66 available, and ends as 66 by 88.
    double h = row.PictureHeight - room, w = h * aspect;
    if (w > row.PictureWidth - room) {
        w = row.PictureWidth - room;
        h = w / aspect;
    }
    Surface s = NewSurface(row.PictureWidth, row.PictureHeight);
    {
        Context c = NewContext(s);
        // Leaves one pixel or more at the left and at least three at the right, which is how far
        // the shadow reaches sideways.
        const double x = std::floor((row.PictureWidth - room - w) / 2) + 1;
        const double y = std::floor((row.PictureHeight - room - h) / 2) + 1;
        DrawCardWithShadow(c.get(), d, "queen_heart", x, y, w, h, 3);
    }
    WritePng(s.get(), path);
}

void WriteBanner(const std::vector<LoadedDeck>& decks, const FontFace& titleFont,
                 const std::string& path) {
    if (decks.empty()) throw std::runtime_error("no deck for the banner");
    const RgbImage cloth = DrawBaize(BannerWidth, BannerHeight, 0xBA17E);
    Surface s(SurfaceFromImage(cloth));
    Context c = NewContext(s);
    cairo_t* cr = c.get();

    // The fan: the queen of spades in the middle, hearts around her, the decks taking turns.
    const char* cards[] = {"10_heart", "jack_heart", "queen_spade", "king_heart", "1_heart"};
    // Held like a hand of cards: turned about a point near the bottom of the cards.
    const double cardH = 148, pivotX = 160, pivotY = 206;
    // With fewer than five decks the list starts again: two decks give 0, 1, 0, 1, 0. Card 2
    // stands upright, the others step away from it by 27 units and 0.18 radians each, and later
    // cards cover earlier ones.
    for (int k = 0; k < 5; ++k) {
        const LoadedDeck& d = decks[static_cast<size_t>(k) % decks.size()];
        const double cardW = cardH * d.Row->CardWidth / d.Row->CardHeight;
        cairo_save(cr);
        cairo_translate(cr, pivotX + (k - 2) * 27, pivotY);
        cairo_rotate(cr, (k - 2) * 0.18);
        // The origin is now the pivot, so the card runs from 136 above it to 12 below and is
        // centred on it sideways.
        DrawCardWithShadow(cr, d, cards[k], -cardW / 2, -cardH + 12, cardW, cardH, 5);
        cairo_restore(cr);
    }

    // The name, cream with a dark red rim and a shadow, with a heart under it.
    cairo_set_font_face(cr, titleFont.Cairo());
    // As large as fits the space right of the fan.
    const char* title = "Hearts";
    const double titleCentre = 418, titleWidth = 180;
    cairo_set_font_size(cr, 100);
    cairo_text_extents_t e;
    cairo_text_extents(cr, title, &e);
    // Text width grows in proportion to the font size, so one measurement at 100 is enough: ink
    // 240 wide there gives size 75. The extents are taken again because the centring needs those
    // of the final size.
    cairo_set_font_size(cr, 100 * titleWidth / e.width);
    cairo_text_extents(cr, title, &e);
    const double tx = titleCentre - e.x_bearing - e.width / 2, ty = 140;
    cairo_move_to(cr, tx + 4, ty + 5);
    cairo_text_path(cr, title);
    cairo_set_source_rgba(cr, 0, 0, 0, 0.45);
    cairo_fill(cr);
    cairo_move_to(cr, tx, ty);
    cairo_text_path(cr, title);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_width(cr, 7);
    cairo_set_source_rgb(cr, 0.50, 0.04, 0.08);
    // The rim goes down before the fill, which then covers the inner half of the line and leaves
    // 3.5 units showing around the letters.
    cairo_stroke_preserve(cr);
    cairo_pattern_t* gold = cairo_pattern_create_linear(0, ty - 62, 0, ty + 4);
    cairo_pattern_add_color_stop_rgb(gold, 0, 1.0, 0.97, 0.86);
    cairo_pattern_add_color_stop_rgb(gold, 1, 0.96, 0.80, 0.44);
    cairo_set_source(cr, gold);
    cairo_fill(cr);
    cairo_pattern_destroy(gold);

    for (int k = -1; k <= 1; ++k) {
        const double x = titleCentre + k * 40, size = k == 0 ? 30 : 20;
        HeartPath(cr, x + 2, 188 + 3, size);
        cairo_set_source_rgba(cr, 0, 0, 0, 0.4);
        cairo_fill(cr);
        HeartPath(cr, x, 188, size);
        cairo_set_source_rgb(cr, 0.80, 0.07, 0.12);
        // Here the fill comes first, so the thin outline keeps its full width.
        cairo_fill_preserve(cr);
        cairo_set_source_rgb(cr, 0.45, 0.02, 0.05);
        cairo_set_line_width(cr, 1.5);
        cairo_stroke(cr);
    }
    c.reset();
    WritePng(s.get(), path);
}
