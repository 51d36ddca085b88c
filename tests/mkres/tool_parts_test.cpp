// The parts of mkres whose mistakes the finished archive would hide: refused archive names and
// a malformed deck table must stop the build instead of producing a broken archive.

#include "tests/mkres/archive_reader.h"
#include "tools/mkres/deck_config.h"
#include "tools/mkres/deck_table_header.h"
#include "tools/mkres/pak_file.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <stdexcept>
#include <unistd.h>

TEST(PakWriter, WritesEntriesAReaderFindsAgain) {
    const std::vector<PakEntry> entries = {
        {"Sounds_A.WAV", {1, 2, 3}},
        {std::string(55, 'n'), {}},
        {"Royal_10C.BMP", Bytes(1000, 7)},
    };
    const Bytes archive = EncodePak(entries);
    const auto read = ReadPak(archive);
    ASSERT_EQ(read.size(), entries.size());
    for (const PakEntry& e : entries) {
        ASSERT_TRUE(read.count(e.Name)) << e.Name;
        EXPECT_EQ(read.at(e.Name), e.Data) << e.Name;
    }
    // Header, data, then the directory: nothing is left over.
    EXPECT_EQ(archive.size(), 12 + 3 + 1000 + 3 * 64u);
}

TEST(PakWriter, RefusesNamesTheGameCannotUse) {
    const struct {
        const char* Why;
        std::vector<PakEntry> Entries;
    } cases[] = {
        {"empty name", {{"", {1}}}},
        {"56 characters leave no NUL", {{std::string(56, 'n'), {1}}}},
        {"NUL inside the name", {{std::string("Roya\0l_AC.BMP", 13), {1}}}},
        {"the same name twice", {{"Royal_AC.BMP", {1}}, {"Royal_AC.BMP", {2}}}},
    };
    for (const auto& c : cases)
        EXPECT_THROW(EncodePak(c.Entries), std::runtime_error) << c.Why;
}

namespace {

std::string WriteConfig(const std::string& text) {
    char name[] = "/tmp/mkres-decks-XXXXXX";
    const int fd = mkstemp(name);
    EXPECT_GE(fd, 0);
    std::ofstream(name) << text;
    close(fd);
    return name;
}

} // namespace

TEST(DeckTable, ReadsDecksSkippingCommentsAndBlankLines) {
    const std::string path =
        WriteConfig("# folder svg w h back pw ph screen button caption description\n"
                    "\n"
                    "Royal  a/standard.svgz 108 151 deck 121 150 800x600 Option4 "
                    "\"Graphica Cavalier (Made in Canada)\" \"French suited deck.\"\n"
                    "  Roya3 b/t.svgz 108 153 own 111 157 \"\" Option1\t\"A && B\" "
                    "\"Said \"\"old\"\"\"   \n"
                    "Roya2 c.svgz 108 153 deck 109 159 \"800x600\" Option2 One Two\r\n");
    const std::vector<DeckRow> decks = ReadDeckConfig(path, "/decks");
    std::remove(path.c_str());
    ASSERT_EQ(decks.size(), 3u);
    EXPECT_EQ(decks[0].Folder, "Royal");
    EXPECT_EQ(decks[0].SvgFile, "/decks/a/standard.svgz");
    EXPECT_EQ(decks[0].CardWidth, 108);
    EXPECT_EQ(decks[0].CardHeight, 151);
    EXPECT_EQ(decks[0].Back, BackSource::Deck);
    EXPECT_EQ(decks[0].ScreenMode, "800x600");
    EXPECT_EQ(decks[0].Button, "Option4");
    EXPECT_EQ(decks[0].Caption, "Graphica Cavalier (Made in Canada)");
    EXPECT_EQ(decks[0].Description, "French suited deck.");
    EXPECT_EQ(decks[1].Back, BackSource::Own);
    EXPECT_EQ(decks[1].PictureWidth, 111);
    EXPECT_EQ(decks[1].PictureHeight, 157);
    EXPECT_EQ(decks[1].ScreenMode, "");
    EXPECT_EQ(decks[1].Caption, "A && B");
    EXPECT_EQ(decks[1].Description, "Said \"old\"");
    // Quotes a field needs not are allowed; a line's carriage return is no part of it.
    EXPECT_EQ(decks[2].ScreenMode, "800x600");
    EXPECT_EQ(decks[2].Caption, "One");
    EXPECT_EQ(decks[2].Description, "Two");
    EXPECT_EQ(DialogPictureName(decks[2]), "deck_Roya2.png");
}

TEST(DeckTable, RefusesMalformedLines) {
    const char* lines[] = {
        "Royal a.svgz 108 151 deck 121 150 800x600 Option4 Caption\n",     // a field missing
        "Royal a.svgz 108 151 deck 121 150 800x600 Option4 C D extra\n",   // one too many
        "Royal a.svgz 108 151 mine 121 150 800x600 Option4 C D\n",         // unknown back
        "Royal a.svgz 0 151 deck 121 150 800x600 Option4 C D\n",           // no size
        "Royal a.svgz wide 151 deck 121 150 800x600 Option4 C D\n",        // not a number
        "Royal a.svgz 108 151x deck 121 150 800x600 Option4 C D\n",        // not only a number
        "Royal a.svgz 108 -151 deck 121 150 800x600 Option4 C D\n",        // below zero
        "Royal a.svgz 108 151 deck 121 150 640x480 Option4 C D\n",         // unknown screen
        "Royal a.svgz 108 151 deck 121 150 800x600 Option4 \"A & B\" D\n", // a shortcut mark
        "Royal a.svgz 108 151 deck 121 150 800x600 Option4 \"\" D\n",      // no caption
        "Royal a.svgz 108 151 deck 121 150 800x600 \"Option 4\" C D\n",    // a quoted button
        "Royal a.svgz 108 151 deck 121 150 800x600 Option-4 C D\n",        // not a plain name
        "\"Royal\" a.svgz 108 151 deck 121 150 800x600 Option4 C D\n",     // a quoted folder
        "Roy/al a.svgz 108 151 deck 121 150 800x600 Option4 C D\n",        // not a plain name
        "Royal \"a b.svgz\" 108 151 deck 121 150 800x600 Option4 C D\n",   // a quoted SVG file
        "Royal a.svgz 108 151 deck 121 150 800x600 Option4 \"C D\n",       // a quote left open
        "Royal a.svgz 108 151 deck 121 150 800x600 Option4 \"C\"D E\n",    // a quote glued on
        "Royal a.svgz 108 151 deck 121 150 800x600 Option4 C\"D E\n",      // a quote inside
        "Royal a.svgz 108 151 deck 121 150 800x600 Option4 C D\n"
        "Royal b.svgz 108 151 deck 121 150 800x600 Option2 C D\n", // the folder twice
        "Royal a.svgz 108 151 deck 121 150 800x600 Option4 C D\n"
        "Roya2 b.svgz 108 151 deck 121 150 800x600 Option4 C D\n", // the button twice
        "# only a comment\n",                                      // no deck at all
    };
    for (const char* line : lines) {
        const std::string path = WriteConfig(line);
        EXPECT_THROW(ReadDeckConfig(path, "/decks"), std::runtime_error) << line;
        std::remove(path.c_str());
    }
    EXPECT_THROW(ReadDeckConfig("/nonexistent/decks.conf", "/decks"), std::runtime_error);
}

// Any text of decks.conf comes out of the header as the same text, never as code.
TEST(DeckTableHeader, WritesTextsAsCStringLiterals) {
    DeckRow deck;
    deck.Folder = "Royal";
    deck.Caption = "A \"quoted\" \\ caption";
    deck.Description = "";
    const std::string header = DeckTableHeader({deck, deck});
    EXPECT_NE(header.find(".Caption = \"A \\\"quoted\\\" \\\\ caption\","), std::string::npos)
        << header;
    EXPECT_NE(header.find(".Description = \"\","), std::string::npos) << header;
    EXPECT_NE(header.find(".Picture = \"deck_Royal.png\","), std::string::npos) << header;
    EXPECT_NE(header.find("std::array<DeckFacts, 2> DeckTable"), std::string::npos) << header;
}
