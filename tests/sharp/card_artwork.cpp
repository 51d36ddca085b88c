/*
 * Finds the SVG deck and element id behind a card picture, then draws that element with cairo and
 * blends it over a copy of another picture. Both lookups return the first match and an empty
 * string on a miss, which a caller checks before FaceOver. The blended pixels keep a zero top
 * byte.
 */
#include "card_artwork.h"

#include "tools/mkres/card_names.h"
#include "tools/mkres/deck_config.h"
#include "tools/mkres/svg_deck.h"

#include <algorithm>

std::string SvgOfDeck(const std::string& folder) {
    for (const DeckRow& row : ReadDeckConfig(MKRES_DECKS, MKRES_DECK_ROOT))
        if (row.Folder == folder) return row.SvgFile;
    return "";
}

std::string ElementOfFace(const std::string& file) {
    for (int id = 0; id < CardCount; ++id)
        if (CardFileName(id) == file) return CardElementId(id);
    return "";
}

Snapshot FaceOver(const Snapshot& under, const std::string& svg, const std::string& element,
                  double width, double height) {
    const SvgDeck deck(svg, {element});
    Surface face = NewSurface(under.Width, under.Height);
    {
        Context cr = NewContext(face);
        deck.Draw(cr.get(), element, 0, 0, width, height);
    }
    // Cairo needs pending drawing flushed before its pixels are read directly.
    cairo_surface_flush(face.get());
    const unsigned char* data = cairo_image_surface_get_data(face.get());
    const int stride = cairo_image_surface_get_stride(face.get());
    Snapshot out = under;
    for (int y = 0; y < under.Height; ++y) {
        // The stride is in bytes and may include padding, so the row is found before the cast.
        const auto* row = reinterpret_cast<const uint32_t*>(data + static_cast<size_t>(y) * stride);
        for (int x = 0; x < under.Width; ++x) {
            // Cairo's pixels are premultiplied: the face plus what shows through it.
            const uint32_t f = row[x];
            const uint32_t alpha = f >> 24;
            uint32_t& p = out.Pixels[static_cast<size_t>(y) * under.Width + x];
            uint32_t mixed = 0;
            for (int shift : {16, 8, 0}) {
                // Adding 127 rounds to nearest: face 100 at alpha 128 over 200 gives 100 + 25527 /
                // 255 = 200. The cap below stops a sum over 255 from spilling into the next
                // channel.
                const uint32_t c =
                    ((f >> shift) & 0xFF) + (((p >> shift) & 0xFF) * (255 - alpha) + 127) / 255;
                mixed |= std::min<uint32_t>(c, 255) << shift;
            }
            p = mixed;
        }
    }
    return out;
}
