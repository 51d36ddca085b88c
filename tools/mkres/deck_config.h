#pragma once
// The deck table (decks.conf): which SVG deck fills which folder of the archive, at which size.

#include <string>
#include <vector>

enum class BackSource { Deck, Own };

struct DeckRow {
    std::string Folder;  // "Royal": entries are "Royal_" + file name
    std::string SvgFile; // path of the SVG deck
    int CardWidth = 0, CardHeight = 0;
    BackSource Back = BackSource::Deck;
    int PictureWidth = 0, PictureHeight = 0; // the options dialog's sample card
};

// Reads the table; SVG paths are taken relative to deckRoot. Throws with the line number on a
// malformed line.
std::vector<DeckRow> ReadDeckConfig(const std::string& path, const std::string& deckRoot);
