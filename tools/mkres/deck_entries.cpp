#include "tools/mkres/deck_entries.h"

#include "tools/mkres/bmp_file.h"
#include "tools/mkres/card_art.h"
#include "tools/mkres/card_names.h"
#include "tools/mkres/hd_entry.h"
#include "tools/mkres/key_clearance.h"
#include "tools/mkres/png_file.h"

#include <stdexcept>

std::vector<std::string> DeckElementIds() {
    std::vector<std::string> ids;
    for (int id = 0; id < CardCount; ++id)
        ids.push_back(CardElementId(id));
    ids.push_back("back");
    return ids;
}

namespace {

// A face with a plain shape, for cutting our own back and the frames to the deck's outline.
constexpr const char* ShapeCard = "1_spade";

// The deck's pictures at `scale` times the table's card size: keyed bitmaps for the classic
// archive, PNGs with alpha and the focus frame for the sharp one.
std::vector<PakEntry> Entries(const DeckRow& row, const SvgDeck& deck, bool sharp, int scale) {
    for (const std::string& id : DeckElementIds())
        if (!deck.Has(id) && !(id == "back" && row.Back == BackSource::Own))
            throw std::runtime_error(row.SvgFile + " has no card #" + id);
    const std::string prefix = row.Folder + "_";
    const auto name = [&](const std::string& file) {
        return sharp ? HdEntryName(prefix + file) : prefix + file;
    };
    const auto card = [sharp](cairo_surface_t* s) {
        return sharp ? EncodePng(StraightFromSurface(s))
                     : EncodeBmp(ClearOfKey(KeyedFromSurface(s)));
    };
    const int w = row.CardWidth * scale, h = row.CardHeight * scale;
    std::vector<PakEntry> entries;

    const Surface shapeFace = deck.Render(ShapeCard, w, h);
    const Surface back = row.Back == BackSource::Own ? DrawOwnBack(shapeFace.get(), scale)
                                                     : deck.Render("back", w, h);
    entries.push_back({name("S_cardback.bmp"), card(back.get())});
    entries.push_back(
        {name("FrameBlue.bmp"), sharp ? EncodePng(DrawSoftPassFrame(shapeFace.get(), scale))
                                      : EncodeBmp(DrawPassFrame(ShapeOf(shapeFace.get())))});
    // The game makes the focus frame of the classic pictures itself, a band half the pass
    // mark's.
    if (sharp)
        entries.push_back({name("FrameFocus.bmp"),
                           EncodePng(DrawFocusFrame(back.get(), PassFrameThickness * scale / 2))});
    for (int id = 0; id < CardCount; ++id) {
        const Surface face = deck.Render(CardElementId(id), w, h);
        entries.push_back({name(CardFileName(id)), card(face.get())});
    }
    return entries;
}

} // namespace

std::vector<PakEntry> DeckEntries(const DeckRow& row, const SvgDeck& deck) {
    return Entries(row, deck, false, 1);
}

std::vector<PakEntry> HdDeckEntries(const DeckRow& row, const SvgDeck& deck, int scale) {
    return Entries(row, deck, true, scale);
}
