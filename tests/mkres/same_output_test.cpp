// The archive must come out byte for byte the same from the same inputs: builds are
// reproducible and an unchanged archive does not look changed.

#include "generated/deck_table.h"
#include "tests/mkres/archive_reader.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace fs = std::filesystem;

TEST(SameOutput, RunningTheToolAgainGivesTheSameBytes) {
    char pattern[] = "/tmp/mkres-test-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    const fs::path dir = pattern;
    const fs::path pak = dir / "res044.pak";
    const fs::path hdPak = dir / "res044hd.pak";
    const fs::path pictures = dir / "pictures";
    const std::string command = std::string("'") + MKRES_TOOL + "' --decks '" + MKRES_DECKS +
                                "' --deck-root '" + MKRES_DECK_ROOT + "' --pak '" + pak.string() +
                                "' --pictures '" + pictures.string() + "' --hd-pak '" +
                                hdPak.string() + "'";
    ASSERT_EQ(std::system(command.c_str()), 0) << command;

    EXPECT_TRUE(ReadWholeFile(pak.string()) == ReadWholeFile(HEARTS_PAK)) << "archive differs";
    // The sharp archive's decks are drawn on threads of their own: their timing must not show.
    EXPECT_TRUE(ReadWholeFile(hdPak.string()) == ReadWholeFile(HEARTS_HD_PAK))
        << "sharp archive differs";
    std::vector<std::string> pictureNames = {"banner.png"};
    for (const DeckFacts& deck : DeckTable)
        pictureNames.push_back(deck.Picture);
    for (const std::string& picture : pictureNames)
        EXPECT_TRUE(ReadWholeFile((pictures / picture).string()) ==
                    ReadWholeFile(std::string(HEARTS_DIALOG_PICTURES_DIR) + "/" + picture))
            << picture << " differs";
    // No half-written files are left behind.
    for (const auto& e : fs::recursive_directory_iterator(dir))
        EXPECT_NE(e.path().extension(), ".part") << e.path();
    fs::remove_all(dir);
}

TEST(SameOutput, ToolFailsLoudlyOnAMissingDeck) {
    char pattern[] = "/tmp/mkres-test-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    const fs::path dir = pattern;
    const std::string command = std::string("'") + MKRES_TOOL + "' --decks '" + MKRES_DECKS +
                                "' --deck-root '" + (dir / "nowhere").string() + "' --pak '" +
                                (dir / "res044.pak").string() + "' --pictures '" +
                                (dir / "pictures").string() + "' 2>/dev/null";
    EXPECT_NE(std::system(command.c_str()), 0);
    EXPECT_FALSE(fs::exists(dir / "res044.pak")) << "no archive from a failed run";
    fs::remove_all(dir);
}
