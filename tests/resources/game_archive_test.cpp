// The archive this build makes for the game: every file the game loads comes out of it.

#include "tree_fixture.h"

#include "resources/app_paths.h"
#include "resources/resource_tree.h"

#ifdef HEARTS_GAME_ARCHIVE

namespace {

// Paths below res/, with the backgrounds as the .bmp files that the unpacking makes from JPEG
// entries. The 20 names here and 54 for each of the four decks (13 ranks times 4 suits, plus 2)
// make 236.
std::vector<std::string> FilesTheGameLoads() {
    std::vector<std::string> files = {
        "fntFonts/fntHandParker.bmp",
        "fntFonts/fntDigit.bmp",
        "fntFonts/fntDeluxe.bmp",
        "Sounds/CARD_FLIP.WAV",
        "Sounds/CARD_FLIP2.WAV",
        "Sounds/CARD_FLIP3.WAV",
        "Sounds/SIGN1.WAV",
        "Sounds/SIGN2.WAV",
        "Sounds/SIGN3.WAV",
        "Sounds/SHUFFLE.WAV",
        "Sounds/INTRO.WAV",
        "Sounds/WIN_GAME.WAV",
        "Sounds/LOSE_GAME.WAV",
        "Bitmaps/Back_800x600.bmp",
        "Bitmaps/Back_1024x768.bmp",
        "Bitmaps/Scorepage.bmp",
        "Bitmaps/Scorepage_800x600.bmp",
        "Bitmaps/line_horz.bmp",
        "Bitmaps/line_vert.bmp",
        "Bitmaps/mouse.bmp",
    };
    for (const char* deck : {"Royal", "Roya2", "Roya3", "Alten"}) {
        for (const char* rank : {"A", "2", "3", "4", "5", "6", "7", "8", "9", "10", "J", "Q", "K"})
            for (const char* suit : {"C", "D", "H", "S"})
                files.push_back(std::string(deck) + "/" + rank + suit + ".BMP");
        // The case of the endings matters: cards end in .BMP, these two in .bmp, and a
        // case-sensitive file system tells them apart.
        files.push_back(std::string(deck) + "/S_cardback.bmp");
        files.push_back(std::string(deck) + "/FrameBlue.bmp");
    }
    return files;
}

TEST_F(ResourceTreeTest, TheGameArchiveUnpacksEveryFileTheGameLoads) {
    const std::filesystem::path archive = HEARTS_GAME_ARCHIVE;
    AppDir = archive.parent_path().string() + "/";
    ArchiveName = archive.filename().string();
    std::string error;
    // Stops the test on failure, since the checks below need the unpacked tree.
    ASSERT_TRUE(UnpackResources(FakeConverter, error)) << error;
    // Dummy entries are the only ones that may be skipped; an unknown prefix or a refused name in
    // the game's own archive fails here with its index.
    for (const SkippedEntry& skipped : SkippedEntries())
        EXPECT_EQ(skipped.Reason, SkipReason::Dummy) << "entry " << skipped.Index;
    for (const std::string& file : FilesTheGameLoads())
        EXPECT_TRUE(std::filesystem::is_regular_file(ResourceRoot + "res/" + file)) << file;
    // The files have to be checked before this; afterwards nothing may remain in the temporary
    // folder.
    DeleteResourceTree();
    EXPECT_EQ(LeftInTemp(), std::vector<std::string>{});
}

} // namespace

#endif
