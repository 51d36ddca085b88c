#pragma once
// The deck table (decks.conf): which SVG deck fills which folder of the archive, at which size,
// and everything the game says and shows of the deck.

#include <string>
#include <vector>

enum class BackSource { Deck, Own };

struct DeckRow {
    std::string Folder;  // "Royal": entries are "Royal_" + file name
    std::string SvgFile; // path of the SVG deck
    int CardWidth = 0, CardHeight = 0;
    BackSource Back = BackSource::Deck;
    int PictureWidth = 0, PictureHeight = 0; // the options dialog's sample card
    std::string ScreenMode;                  // "800x600", or "" for the 1024x768 table
    std::string Button;                      // the deck's option button in the options dialog
    std::string Caption;                     // the button's text, "&&" for one "&"
    std::string Description;                 // the line under the button
};

// Reads the table; SVG paths are taken relative to deckRoot. Throws with the line number on a
// malformed line.
std::vector<DeckRow> ReadDeckConfig(const std::string& path, const std::string& deckRoot);

// The file name of the deck's sample card among the options dialog's pictures.
std::string DialogPictureName(const DeckRow& deck);
