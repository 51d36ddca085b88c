#include "tools/mkres/deck_entries.h"

#include "tools/mkres/bmp_file.h"
#include "tools/mkres/card_art.h"
#include "tools/mkres/card_names.h"

#include <stdexcept>

namespace {
// A face with a plain shape, for cutting our own back and the frame to the deck's outline.
constexpr const char* ShapeCard = "1_spade";
} // namespace

std::vector<std::string> DeckElementIds() {
    std::vector<std::string> ids;
    for (int id = 0; id < CardCount; ++id)
        ids.push_back(CardElementId(id));
    ids.push_back("back");
    return ids;
}

std::vector<PakEntry> DeckEntries(const DeckRow& row, const SvgDeck& deck) {
    for (const std::string& id : DeckElementIds())
        if (!deck.Has(id) && !(id == "back" && row.Back == BackSource::Own))
            throw std::runtime_error(row.SvgFile + " has no card #" + id);
    const std::string prefix = row.Folder + "_";
    const int w = row.CardWidth, h = row.CardHeight;
    std::vector<PakEntry> entries;

    const Surface shapeFace = deck.Render(ShapeCard, w, h);
    const Surface back =
        row.Back == BackSource::Own ? DrawOwnBack(shapeFace.get()) : deck.Render("back", w, h);
    entries.push_back({prefix + "S_cardback.bmp", EncodeBmp(KeyedFromSurface(back.get()))});
    entries.push_back(
        {prefix + "FrameBlue.bmp", EncodeBmp(DrawPassFrame(ShapeOf(shapeFace.get())))});
    for (int id = 0; id < CardCount; ++id) {
        const Surface face = deck.Render(CardElementId(id), w, h);
        entries.push_back({prefix + CardFileName(id), EncodeBmp(KeyedFromSurface(face.get()))});
    }
    return entries;
}
