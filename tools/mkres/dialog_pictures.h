#pragma once
// The options dialog's pictures: the banner across its top and one sample card per deck.

#include "tools/mkres/deck_config.h"
#include "tools/mkres/font_face.h"
#include "tools/mkres/svg_deck.h"

#include <string>
#include <vector>

inline constexpr int BannerWidth = 518;
inline constexpr int BannerHeight = 263;

struct LoadedDeck {
    const DeckRow* Row;
    const SvgDeck* Deck;
};

// The queen of hearts of the deck, at the deck's own proportions, centred in the picture size
// the deck table gives, on a transparent ground.
void WriteDeckPicture(const LoadedDeck& deck, const std::string& path);

// A fan of cards from the decks and the game's name, on the table's cloth.
void WriteBanner(const std::vector<LoadedDeck>& decks, const FontFace& titleFont,
                 const std::string& path);
