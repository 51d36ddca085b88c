// The deck table the build wrote for the game: the lines of decks.conf, field for field, and the
// shipped decks with the facts the options dialog, the image loading and the layout keep.

#include "generated/deck_table.h"
#include "tools/mkres/deck_config.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

TEST(DeckTable, HoldsEachLineOfDecksConf) {
    const std::vector<DeckRow> rows = ReadDeckConfig(MKRES_DECKS, MKRES_DECK_ROOT);
    ASSERT_EQ(rows.size(), DeckTable.size());
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const DeckRow& row = rows[i];
        const DeckFacts& deck = DeckTable[i];
        SCOPED_TRACE(row.Folder);
        EXPECT_EQ(deck.Folder, row.Folder);
        EXPECT_EQ(deck.ScreenMode, row.ScreenMode);
        EXPECT_EQ(deck.CardWidth, row.CardWidth);
        EXPECT_EQ(deck.CardHeight, row.CardHeight);
        EXPECT_EQ(deck.Button, row.Button);
        EXPECT_EQ(deck.Caption, row.Caption);
        EXPECT_EQ(deck.Description, row.Description);
        EXPECT_EQ(deck.Picture, DialogPictureName(row));
        EXPECT_EQ(deck.PictureWidth, row.PictureWidth);
        EXPECT_EQ(deck.PictureHeight, row.PictureHeight);
    }
}

// The game's first four decks, top to bottom in the dialog, the first its default: their texts,
// their tables, the sizes their cards are drawn at and the sizes of their sample cards.
TEST(DeckTable, TheShippedDecksKeepTheirFacts) {
    struct Shipped {
        std::string Folder, ScreenMode;
        int CardWidth, CardHeight;
        std::string Button, Caption, Description, Picture;
        int PictureWidth, PictureHeight;
    };
    const Shipped shipped[] = {
        {"Royal", "800x600", 108, 151, "Option4",
         "Graphica Cavalier (Made in Canada) [800x600 resolution]",
         "French suited deck (standard pattern).", "deck_Royal.png", 121, 150},
        {"Roya2", "800x600", 108, 153, "Option2",
         "A.Camoin && Cie cards (Made in EU) [800x600 resolution]",
         "French suited deck (Paris pattern).", "deck_Roya2.png", 109, 159},
        {"Roya3", "800x600", 108, 153, "Option3",
         "L.Biermans S.A. Casino 230 (Made in EU) [800x600 resolution]", "French suited deck.",
         "deck_Roya3.png", 111, 157},
        {"Alten", "", 138, 196, "Option1", "Altenburg Stralsunder (Used) [1024x768 resolution]",
         "Old German-made French deck of early 1900's.", "deck_Alten.png", 121, 150},
    };
    ASSERT_GE(DeckTable.size(), std::size(shipped));
    for (std::size_t i = 0; i < std::size(shipped); ++i) {
        const Shipped& s = shipped[i];
        const DeckFacts& deck = DeckTable[i];
        SCOPED_TRACE(s.Folder);
        EXPECT_EQ(deck.Folder, s.Folder);
        EXPECT_EQ(deck.ScreenMode, s.ScreenMode);
        EXPECT_EQ(deck.CardWidth, s.CardWidth);
        EXPECT_EQ(deck.CardHeight, s.CardHeight);
        EXPECT_EQ(deck.Button, s.Button);
        EXPECT_EQ(deck.Caption, s.Caption);
        EXPECT_EQ(deck.Description, s.Description);
        EXPECT_EQ(deck.Picture, s.Picture);
        EXPECT_EQ(deck.PictureWidth, s.PictureWidth);
        EXPECT_EQ(deck.PictureHeight, s.PictureHeight);
    }
}

// A table the reader refuses stops the build: the tool fails and leaves no header behind.
TEST(DeckTable, TheToolWritesNoHeaderFromAMalformedTable) {
    char pattern[] = "/tmp/mkdecktable-test-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    const fs::path dir = pattern;
    std::ofstream(dir / "decks.conf") << "Royal a.svgz 108 151 deck 121 150 800x600 Option4\n";
    const fs::path header = dir / "generated" / "deck_table.h";
    const std::string command = std::string("'") + MKDECKTABLE_TOOL + "' '" +
                                (dir / "decks.conf").string() + "' '" + header.string() +
                                "' 2>/dev/null";
    EXPECT_NE(std::system(command.c_str()), 0);
    EXPECT_FALSE(fs::exists(header));
    EXPECT_FALSE(fs::exists(header.string() + ".part"));
    fs::remove_all(dir);
}
