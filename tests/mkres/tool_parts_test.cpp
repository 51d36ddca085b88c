// The parts of mkres whose mistakes the finished archive would hide: refused archive names and
// a malformed deck table must stop the build instead of producing a broken archive.

#include "tests/mkres/archive_reader.h"
#include "tools/mkres/deck_config.h"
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
    const std::string path = WriteConfig("# folder svg w h back pw ph\n"
                                         "\n"
                                         "Royal  a/standard.svgz 108 151 deck 121 150\n"
                                         "  Roya3 b/t.svgz 108 153 own 111 157   \n");
    const std::vector<DeckRow> decks = ReadDeckConfig(path, "/decks");
    std::remove(path.c_str());
    ASSERT_EQ(decks.size(), 2u);
    EXPECT_EQ(decks[0].Folder, "Royal");
    EXPECT_EQ(decks[0].SvgFile, "/decks/a/standard.svgz");
    EXPECT_EQ(decks[0].CardWidth, 108);
    EXPECT_EQ(decks[0].CardHeight, 151);
    EXPECT_EQ(decks[0].Back, BackSource::Deck);
    EXPECT_EQ(decks[1].Back, BackSource::Own);
    EXPECT_EQ(decks[1].PictureWidth, 111);
    EXPECT_EQ(decks[1].PictureHeight, 157);
}

TEST(DeckTable, RefusesMalformedLines) {
    const char* lines[] = {
        "Royal a.svgz 108 151 deck 121\n",           // a field missing
        "Royal a.svgz 108 151 deck 121 150 extra\n", // one too many
        "Royal a.svgz 108 151 mine 121 150\n",       // unknown back
        "Royal a.svgz 0 151 deck 121 150\n",         // no size
        "Royal a.svgz wide 151 deck 121 150\n",      // not a number
        "# only a comment\n",                        // no deck at all
    };
    for (const char* line : lines) {
        const std::string path = WriteConfig(line);
        EXPECT_THROW(ReadDeckConfig(path, "/decks"), std::runtime_error) << line;
        std::remove(path.c_str());
    }
    EXPECT_THROW(ReadDeckConfig("/nonexistent/decks.conf", "/decks"), std::runtime_error);
}
