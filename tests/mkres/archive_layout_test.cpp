// What the game unpacks: every file it loads must be there under its folder prefix, and
// nothing the unpacker would misplace.

#include "generated/deck_table.h"
#include "tests/mkres/built_archive.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

namespace {

// Starts from the fixed names, adds ten sounds, then 54 pictures for each deck in the table: a
// back, a pass frame and 13 ranks times 4 suits. A deck added to DeckTable is therefore expected
// here without an edit. Case matters, since names are compared exactly: faces end in ".BMP", backs
// and frames in ".bmp".
std::set<std::string> ExpectedNames() {
    std::set<std::string> names = {"dummy",
                                   "fntFonts_fntHandParker.bmp",
                                   "fntFonts_fntDigit.bmp",
                                   "fntFonts_fntDeluxe.bmp",
                                   "Bitmaps_Back_800x600.jpg",
                                   "Bitmaps_Back_1024x768.jpg",
                                   "Bitmaps_Scorepage_800x600.bmp",
                                   "Bitmaps_Scorepage.bmp",
                                   "Bitmaps_line_horz.bmp",
                                   "Bitmaps_line_vert.bmp",
                                   "Bitmaps_mouse.bmp"};
    for (const char* s : {"CARD_FLIP", "CARD_FLIP2", "CARD_FLIP3", "SIGN1", "SIGN2", "SIGN3",
                          "SHUFFLE", "INTRO", "WIN_GAME", "LOSE_GAME"})
        names.insert(std::string("Sounds_") + s + ".WAV");
    const char* ranks[] = {"A", "2", "3", "4", "5", "6", "7", "8", "9", "10", "J", "Q", "K"};
    for (const DeckFacts& deck : DeckTable) {
        const std::string folder = deck.Folder;
        names.insert(folder + "_S_cardback.bmp");
        names.insert(folder + "_FrameBlue.bmp");
        // Rank "10" makes the face names one character longer, as in "Royal_10C.BMP".
        for (const char* rank : ranks)
            for (const char* suit : {"C", "D", "H", "S"})
                names.insert(folder + "_" + rank + suit + ".BMP");
    }
    return names;
}

} // namespace

// The two sets are compared in both directions, so that each missing or surplus file is named in
// its own failure.
TEST(ArchiveLayout, HoldsExactlyTheFilesTheGameLoads) {
    std::set<std::string> present;
    for (const auto& [name, data] : BuiltArchive())
        present.insert(name);
    const std::set<std::string> expected = ExpectedNames();
    for (const std::string& name : expected)
        EXPECT_TRUE(present.count(name)) << "missing " << name;
    for (const std::string& name : present)
        EXPECT_TRUE(expected.count(name)) << "unexpected " << name;
}

TEST(ArchiveLayout, NamesStayInsideTheirFolder) {
    std::vector<std::string> prefixes = {"fntFonts_", "Sounds_", "Bitmaps_"};
    for (const DeckFacts& deck : DeckTable)
        prefixes.push_back(std::string(deck.Folder) + "_");
    for (const auto& [name, data] : BuiltArchive()) {
        // The directory's name field has 56 bytes and ReadPak wants a NUL in it, which leaves 55
        // for the name.
        EXPECT_LT(name.size(), 56u) << name;
        EXPECT_EQ(name.find_first_of("/\\"), std::string::npos) << name;
        EXPECT_EQ(name.find(".."), std::string::npos) << name;
        bool known = name.rfind("dumm", 0) == 0;
        // A name must go on after its prefix: a bare "Sounds_" would leave an empty file name. The
        // underscore in each prefix keeps similar deck folders apart.
        for (const std::string& p : prefixes)
            if (name.rfind(p, 0) == 0 && name.size() > p.size()) known = true;
        EXPECT_TRUE(known) << name << " would land in no folder";
        // The extractor window refuses to save an empty entry.
        EXPECT_FALSE(data.empty()) << name;
    }
}
