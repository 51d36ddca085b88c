#pragma once
// Everything one deck folder of the archive holds: the 52 faces, the back and the pass frame
// (and, in the sharp archive, the focus frame).

#include "tools/mkres/deck_config.h"
#include "tools/mkres/pak_file.h"
#include "tools/mkres/svg_deck.h"

// The SVG element ids a deck must have.
std::vector<std::string> DeckElementIds();

std::vector<PakEntry> DeckEntries(const DeckRow& row, const SvgDeck& deck);

// The same pictures for the sharp archive, `scale` times larger, and the keyboard focus frame.
std::vector<PakEntry> HdDeckEntries(const DeckRow& row, const SvgDeck& deck, int scale);
