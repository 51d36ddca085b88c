/*
 * Checks zebPAK on archives built byte by byte: what it reports of the directory, what it copies
 * or reads out, and what it refuses. The fixture writes the bytes into a scratch folder, and a
 * test opens that path before it asks for entries. NumEntrys gives the highest index and not the
 * count, which is why loops here run up to and including it. One table of refused archives serves
 * a reader that already holds an archive, a fresh reader, and the parser of bytes in memory, so a
 * new case added there is tried on all three.
 */
#include "resources/pak_directory.h"
#include "resources/zeb_pak.h"
#include "support/file_bytes.h"
#include "support/pak_bytes.h"
#include "support/scratch_folder.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <climits>
#include <cstring>
#include <stdexcept>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// 20 characters and 36 blanks fill the 56-byte name field completely, leaving no NUL to mark the
// end of the name.
const std::string SpacePadded = "Sounds_CARD_FLIP.WAV" + std::string(36, ' ');

// Tests refer to these by index and count on their sizes: entry 0 is padded with NULs and holds 6
// bytes, entry 1 is padded with blanks and holds 9, and entry 2 holds none.
std::vector<FixtureEntry> ThreeEntries() {
    return {{"fntFonts_fntDigit.bmp", "digits"}, {SpacePadded, "RIFF-flip"}, {"Royal_AC.BMP", ""}};
}

class ZebPakTest : public ::testing::Test {
  protected:
    // Calls without a name share test.pak, so a later call replaces the earlier archive. A test
    // that needs two archives side by side has to name them.
    std::string Archive(const std::string& bytes, const std::string& name = "test.pak") {
        WriteFile(scratch / name, bytes);
        return scratch / name;
    }

    ScratchFolder scratch;
    zebPAK pak;
};

TEST_F(ZebPakTest, ThreeEntriesGiveHighestIndexTwoWithPaddedNamesAndExactBytes) {
    const std::string path = Archive(BuildPak(ThreeEntries()));
    ASSERT_TRUE(pak.OpenQ2Pak(path)) << pak.LastError();
    EXPECT_EQ(pak.NumEntrys(), 2);
    EXPECT_EQ(pak.FileLoaded(), path);
    EXPECT_EQ(pak.LastError(), "");

    // The name comes back as the whole field, padding included: 21 characters and 35 NULs make 56.
    // Cutting it down is left to TrimmedEntryName.
    const std::string nulPadded = "fntFonts_fntDigit.bmp" + std::string(56 - 21, '\0');
    EXPECT_EQ(pak.EntryName(0), nulPadded);
    EXPECT_EQ(pak.EntryName(1), SpacePadded);
    EXPECT_EQ(pak.EntryName(2).size(), 56u);
    // The data follows the 12-byte header directly, so entry 0 takes bytes 12 to 18 and entry 1
    // starts at 18.
    EXPECT_EQ(pak.EntryOffset(0), 12);
    EXPECT_EQ(pak.EntryOffset(1), 18);
    EXPECT_EQ(pak.EntrySize(0), 6);
    EXPECT_EQ(pak.EntrySize(1), 9);
    EXPECT_EQ(pak.EntrySize(2), 0);

    const auto entries = ThreeEntries();
    for (int32_t i = 0; i <= pak.NumEntrys(); ++i) {
        const std::string out = scratch / ("out" + std::to_string(i));
        ASSERT_TRUE(pak.SaveFileFromPAK(i, out)) << pak.LastError();
        EXPECT_EQ(ReadFile(out), entries[static_cast<std::size_t>(i)].Data) << "entry " << i;
        // ReadEntry must give the same bytes as the saved copy, with no file in between.
        std::vector<unsigned char> bytes;
        ASSERT_TRUE(pak.ReadEntry(i, bytes)) << "entry " << i;
        EXPECT_EQ(std::string(bytes.begin(), bytes.end()),
                  entries[static_cast<std::size_t>(i)].Data)
            << "entry " << i;
    }
}

TEST_F(ZebPakTest, SavingReplacesAnExistingFileAndAZeroLengthEntryLeavesItEmpty) {
    ASSERT_TRUE(pak.OpenQ2Pak(Archive(BuildPak(ThreeEntries()))));
    const std::string out = scratch / "out";
    // The old content is longer than either entry, so a save that wrote over it without shortening
    // the file would leave a tail that shows.
    WriteFile(out, "an older and much longer file");
    ASSERT_TRUE(pak.SaveFileFromPAK(0, out));
    EXPECT_EQ(ReadFile(out), "digits");
    ASSERT_TRUE(pak.SaveFileFromPAK(2, out));
    EXPECT_EQ(ReadFile(out), "");
}

TEST_F(ZebPakTest, AnEntryLargerThanOneCopyPieceComesOutWhole) {
    // The 7 extra bytes make the size odd, 204807, so the last piece of a copy in even-sized
    // pieces is a partial one.
    std::string big(200 * 1024 + 7, '\0');
    // The pattern repeats after 251 bytes, a prime, and so does not line up with pieces sized by a
    // power of two. A piece that is repeated, skipped or swapped changes the result.
    for (std::size_t i = 0; i < big.size(); ++i)
        big[i] = static_cast<char>(i * 31 % 251);
    ASSERT_TRUE(pak.OpenQ2Pak(Archive(BuildPak({{"Bitmaps_Back_800x600.jpg", big}}))));
    const std::string out = scratch / "big";
    ASSERT_TRUE(pak.SaveFileFromPAK(0, out));
    EXPECT_EQ(ReadFile(out), big);
}

// 100 / 64 - 1 = 0.5625 rounds to 1: two whole entries are read, the second partly from the
// bytes after the stated directory.
TEST_F(ZebPakTest, DirectoryLengthOfHundredReadsTwoEntries) {
    // These 8 bytes fill 12 to 20, which puts the directory at 20 as the header says. Entry A is
    // "abc" at 12 and entry B "defgh" at 15.
    const std::string data = "abcdefgh";
    const std::string directory =
        DirectoryRecord("Sounds_A.WAV", 12, 3) + DirectoryRecord("Sounds_B.WAV", 15, 5);
    ASSERT_TRUE(pak.OpenQ2Pak(Archive(PakHeaderBytes(20, 100) + data + directory)));
    EXPECT_EQ(pak.NumEntrys(), 1);
    EXPECT_EQ(TrimmedEntryName(pak.EntryName(1)), "Sounds_B.WAV");
    EXPECT_EQ(pak.EntryOffset(1), 15);
    EXPECT_EQ(pak.EntrySize(1), 5);
}

TEST_F(ZebPakTest, RoundingOfOtherDirectoryLengths) {
    // Halves go to the even neighbour: 32 gives -0.5 -> 0 (one entry), 96 gives 0.5 -> 0,
    // 160 gives 1.5 -> 2.
    const std::string body = std::string(8, 'x') + DirectoryRecord("a", 12, 1) +
                             DirectoryRecord("b", 13, 1) + DirectoryRecord("c", 14, 1);
    // The body holds three whole records, 192 bytes, so the stated length alone decides how many
    // are read. For 32 the single entry needs 64 bytes, more than the header states, and it is
    // still taken.
    for (const auto& [length, highest] : std::vector<std::pair<int32_t, int32_t>>{
             {32, 0}, {64, 0}, {96, 0}, {128, 1}, {160, 2}, {192, 2}}) {
        // A new reader for each length keeps a count from the previous round from passing as this
        // round's result.
        zebPAK fresh;
        ASSERT_TRUE(fresh.OpenQ2Pak(Archive(PakHeaderBytes(20, length) + body))) << length;
        EXPECT_EQ(fresh.NumEntrys(), highest) << "directory length " << length;
    }
}

TEST_F(ZebPakTest, AnEmptyDirectoryIsAnArchiveWithoutEntries) {
    ASSERT_TRUE(pak.OpenQ2Pak(Archive(PakHeaderBytes(12, 0))));
    // The usual formula gives this without a special case: 0 / 64 - 1 = -1. A caller that loops
    // from 0 up to this value does nothing.
    EXPECT_EQ(pak.NumEntrys(), -1);
    EXPECT_THROW(pak.EntryName(0), std::out_of_range);
}

TEST_F(ZebPakTest, NothingIsThereBeforeAnArchiveIsLoaded) {
    // A reader without an archive answers 0, just as one holding a single entry does. Only the
    // empty FileLoaded tells the two apart, so the count alone must not be used to decide whether
    // entry 0 exists.
    EXPECT_EQ(pak.NumEntrys(), 0);
    EXPECT_EQ(pak.FileLoaded(), "");
    EXPECT_THROW(pak.EntryName(0), std::out_of_range);
    EXPECT_THROW(pak.EntryOffset(0), std::out_of_range);
    EXPECT_THROW(pak.EntrySize(0), std::out_of_range);
    EXPECT_FALSE(pak.SaveFileFromPAK(0, scratch / "out"));
    EXPECT_FALSE(std::filesystem::exists(scratch / "out"));
}

TEST_F(ZebPakTest, IndicesOutsideTheDirectoryAreErrorsNotCrashes) {
    ASSERT_TRUE(pak.OpenQ2Pak(Archive(BuildPak(ThreeEntries()))));
    // The valid indices are 0 to 2. -1 and 3 lie just outside, and the two extremes would overflow
    // a bounds check that first adds or multiplies.
    for (int32_t index : {-1, 3, INT32_MAX, INT32_MIN}) {
        EXPECT_THROW(pak.EntryName(index), std::out_of_range) << index;
        EXPECT_THROW(pak.EntryOffset(index), std::out_of_range) << index;
        EXPECT_THROW(pak.EntrySize(index), std::out_of_range) << index;
        EXPECT_FALSE(pak.SaveFileFromPAK(index, scratch / "out")) << index;
        EXPECT_NE(pak.LastError(), "");
        std::vector<unsigned char> bytes;
        EXPECT_FALSE(pak.ReadEntry(index, bytes)) << index;
    }
    // The index must be rejected before the output is created, or at least leave no file behind.
    EXPECT_FALSE(std::filesystem::exists(scratch / "out"));
}

// What names the case in a failure's trace, and Broken picks which of the two refusal messages is
// expected.
struct RefusedArchive {
    const char* What;
    std::string Bytes;
    bool Broken; // false: simply not a PAK archive
};

std::vector<RefusedArchive> RefusedArchives() {
    // The sound form behind most cases is 80 bytes: a 12-byte header, "data" at 12 to 16, and one
    // 64-byte record at 16 that points back to those 4 bytes.
    const std::string entry = DirectoryRecord("Sounds_A.WAV", 12, 4);
    // Without the whole signature a file is not a PAK archive, and with it any later fault makes
    // it a broken one. Sums must be made in more than 32 bits: INT32_MAX + INT32_MAX would wrap to
    // -2, which looks like an end inside the file. An empty entry gets no exception, so position
    // 5000 with length 0 is refused as well.
    return {
        {"lower-case signature", PakHeaderBytes(16, 64, "pack") + "data" + entry, false},
        {"another format", std::string("RIFF") + std::string(60, '\0'), false},
        {"empty file", "", false},
        {"three bytes", "PAC", false},
        {"header cut after the signature", "PACK\x10\0", true},
        {"directory cut off at the end", (PakHeaderBytes(16, 64) + "data" + entry).substr(0, 60),
         true},
        {"directory beyond the end", PakHeaderBytes(1000, 64) + "data" + entry, true},
        {"negative directory offset", PakHeaderBytes(-64, 64) + "data" + entry, true},
        {"negative directory length", PakHeaderBytes(16, -64) + "data" + entry, true},
        {"directory too short for one entry", PakHeaderBytes(16, 20) + "data" + entry, true},
        {"huge directory length", PakHeaderBytes(16, INT32_MAX) + "data" + entry, true},
        {"entry beyond the end",
         PakHeaderBytes(16, 64) + "data" + DirectoryRecord("Sounds_A.WAV", 12, 100), true},
        {"entry starting beyond the end",
         PakHeaderBytes(16, 64) + "data" + DirectoryRecord("Sounds_A.WAV", 5000, 0), true},
        {"negative entry position",
         PakHeaderBytes(16, 64) + "data" + DirectoryRecord("Sounds_A.WAV", -4, 4), true},
        {"negative entry length",
         PakHeaderBytes(16, 64) + "data" + DirectoryRecord("Sounds_A.WAV", 12, -1), true},
        {"entry extent overflowing 32 bits",
         PakHeaderBytes(16, 64) + "data" + DirectoryRecord("Sounds_A.WAV", INT32_MAX, INT32_MAX),
         true},
        {"second of two entries bad",
         PakHeaderBytes(16, 128) + "data" + entry + DirectoryRecord("Sounds_B.WAV", 12, 1 << 30),
         true},
    };
}

// Whatever is wrong with the new file, the archive loaded before stays loaded, whole.
TEST_F(ZebPakTest, ARefusedArchiveLeavesTheEarlierOneLoaded) {
    const std::string good = Archive(BuildPak(ThreeEntries()), "good.pak");
    for (const RefusedArchive& refused : RefusedArchives()) {
        SCOPED_TRACE(refused.What);
        // Opening the good archive again in each round gives every refused file the same loaded
        // reader to disturb.
        ASSERT_TRUE(pak.OpenQ2Pak(good));
        // It needs a name of its own, since writing it over good.pak would change the archive that
        // has to stay loaded.
        EXPECT_FALSE(pak.OpenQ2Pak(Archive(refused.Bytes, "refused.pak")));
        EXPECT_NE(pak.LastError().find(refused.Broken ? "broken archive" : "not a PAK archive"),
                  std::string::npos)
            << pak.LastError();
        EXPECT_EQ(pak.FileLoaded(), good);
        EXPECT_EQ(pak.NumEntrys(), 2);
        EXPECT_EQ(TrimmedEntryName(pak.EntryName(1)), "Sounds_CARD_FLIP.WAV");
        // Saving an entry shows that the earlier archive's bytes can still be reached, not just
        // that its directory was kept.
        ASSERT_TRUE(pak.SaveFileFromPAK(1, scratch / "out"));
        EXPECT_EQ(ReadFile(scratch / "out"), "RIFF-flip");
    }
}

TEST_F(ZebPakTest, ARefusedArchiveIntoAFreshReaderLoadsNothing) {
    for (const RefusedArchive& refused : RefusedArchives()) {
        SCOPED_TRACE(refused.What);
        zebPAK fresh;
        EXPECT_FALSE(fresh.OpenQ2Pak(Archive(refused.Bytes)));
        // After a refusal the reader answers as if no open had been tried: no path, a highest
        // index of 0, and an exception for entry 0.
        EXPECT_EQ(fresh.FileLoaded(), "");
        EXPECT_EQ(fresh.NumEntrys(), 0);
        EXPECT_THROW(fresh.EntryName(0), std::out_of_range);
    }
}

// Nothing there and something that is no file are told apart; a named pipe is refused without
// waiting for a writer, which would hold the caller in open().
TEST_F(ZebPakTest, AMissingFileOrAFolderLoadsNothing) {
    const std::string good = Archive(BuildPak(ThreeEntries()));
    const std::string pipe = scratch / "pipe.pak";
    ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
    const std::string missing = scratch / "missing.pak";
    const std::string folder = scratch.Path().string();
    const std::pair<std::string, std::string> cases[] = {
        {missing, "No archive at " + missing},
        {missing + "/under-a-missing-folder",
         "No archive at " + missing + "/under-a-missing-folder"},
        {folder, folder + " is not a regular file"},
        {pipe, pipe + " is not a regular file"},
        {"/dev/null", "/dev/null is not a regular file"},
    };
    // Opened once for all cases, so the archive has to outlast several refusals in a row.
    ASSERT_TRUE(pak.OpenQ2Pak(good));
    for (const auto& [path, message] : cases) {
        EXPECT_FALSE(pak.OpenQ2Pak(path)) << path;
        EXPECT_EQ(pak.LastError(), message);
        EXPECT_EQ(pak.FileLoaded(), good);
        EXPECT_EQ(pak.NumEntrys(), 2);
    }
}

// A directory's size is checked from the header alone: the archive here is sparse, so even the
// one whose directory claims 33 million entries takes no room on disk, and it must be refused
// before that many entries are allocated or read.
TEST_F(ZebPakTest, ADirectoryOfMoreThan65536EntriesIsRefusedFromTheHeader) {
    // Entries is the count after rounding, which is one more than the highest index and is also
    // the number the refusal must quote.
    struct Case {
        int32_t DirLength;
        int32_t Entries;
        bool Loads;
    };
    const Case cases[] = {
        {65536 * 64, 65536, true},       {65536 * 64 + 31, 65536, true}, // 65535.48 rounds down
        {65536 * 64 + 32, 65537, false}, // 65535.5 rounds to the even 65536
        {65537 * 64, 65537, false},      {INT32_MAX - 63, 33554431, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.DirLength);
        const std::string path = Archive(PakHeaderBytes(12, c.DirLength));
        // Growing the file leaves a hole that reads as zeros, so the records are valid empty
        // entries. The 64 spare bytes make room for a length that rounds up: 65536 * 64 + 32
        // claims 65537 records, 32 bytes more than it states. The directory thus fits in every
        // case, and only the count can be the reason for a refusal. Starting from off_t matters
        // for the last case, whose sum of 2147483660 does not fit in 32 bits.
        ASSERT_EQ(truncate(path.c_str(), off_t{12} + c.DirLength + 64), 0);
        zebPAK fresh;
        if (c.Loads) {
            ASSERT_TRUE(fresh.OpenQ2Pak(path)) << fresh.LastError();
            EXPECT_EQ(fresh.NumEntrys(), c.Entries - 1);
            // Asking for the last entry shows that the directory was kept right up to the limit.
            EXPECT_EQ(fresh.EntrySize(c.Entries - 1), 0);
            continue;
        }
        EXPECT_FALSE(fresh.OpenQ2Pak(path));
        EXPECT_EQ(fresh.LastError(), path + " is a broken archive: its directory holds " +
                                         std::to_string(c.Entries) +
                                         " entries, more than the 65536 any game archive has");
    }
}

// The file reader and the parser of bytes in memory take every archive the same way, down to
// the words of a refusal.
TEST_F(ZebPakTest, TheParserOfBytesAgreesWithTheFileReader) {
    std::vector<std::pair<std::string, std::string>> archives = {
        {"three entries", BuildPak(ThreeEntries())},
        {"empty directory", PakHeaderBytes(12, 0)},
        {"directory of 100 bytes", PakHeaderBytes(20, 100) + "abcdefgh" +
                                       DirectoryRecord("Sounds_A.WAV", 12, 3) +
                                       DirectoryRecord("Sounds_B.WAV", 15, 5)},
    };
    // The refused archives join the accepted ones, so the comparison covers both outcomes.
    for (const RefusedArchive& refused : RefusedArchives())
        archives.emplace_back(refused.What, refused.Bytes);
    for (const auto& [what, bytes] : archives) {
        SCOPED_TRACE(what);
        const std::string path = Archive(bytes);
        zebPAK fresh;
        const bool opened = fresh.OpenQ2Pak(path);

        std::vector<PakEntry> entries;
        // No directory gives -2, whereas -1 is the proper answer for an empty one. A parser that
        // succeeds without setting the value is therefore noticed.
        int32_t highest = -2;
        std::string why;
        const bool parsed = ParsePakDirectory(reinterpret_cast<const unsigned char*>(bytes.data()),
                                              bytes.size(), entries, highest, why);
        ASSERT_EQ(parsed, opened) << fresh.LastError();
        if (!parsed) {
            // The parser knows no path and gives only the reason, so the reader's message is the
            // path, " is " and that reason.
            EXPECT_EQ(path + " is " + why, fresh.LastError());
            continue;
        }
        EXPECT_EQ(highest, fresh.NumEntrys());
        // For the empty directory this compares 0 with -1 + 1.
        ASSERT_EQ(entries.size(), static_cast<std::size_t>(fresh.NumEntrys() + 1));
        for (int32_t i = 0; i <= highest; ++i) {
            const PakEntry& entry = entries[static_cast<std::size_t>(i)];
            EXPECT_EQ(entry.Name, fresh.EntryName(i)) << i;
            EXPECT_EQ(entry.Position, fresh.EntryOffset(i)) << i;
            EXPECT_EQ(entry.Length, fresh.EntrySize(i)) << i;
        }
    }
}

TEST_F(ZebPakTest, AnArchiveCutShortAfterOpeningFailsTheCopyAndTheReadCleanly) {
    std::string bytes = BuildPak(ThreeEntries());
    const std::string path = Archive(bytes);
    ASSERT_TRUE(pak.OpenQ2Pak(path));
    const std::string out = scratch / "out";

    std::vector<unsigned char> read;
    // The directory is lost from the file too, but the reader took it in when opening and still
    // believes that entry 0 has 6 bytes, of which 4 are left. The length therefore has to be
    // checked again when the data is read.
    WriteFile(path, bytes.substr(0, 16)); // entry 0 (12..18) now reaches past the end
    EXPECT_FALSE(pak.SaveFileFromPAK(0, out));
    EXPECT_NE(pak.LastError().find("past the end"), std::string::npos) << pak.LastError();
    // A copy that fails must not leave a short file that could be taken for the entry.
    EXPECT_FALSE(std::filesystem::exists(out));
    EXPECT_FALSE(pak.ReadEntry(0, read));
}

TEST_F(ZebPakTest, AReadWithALimitGivesTheEntrysStartOnly) {
    ASSERT_TRUE(pak.OpenQ2Pak(Archive(BuildPak({{"Bitmaps_Back_800x600.jpg", "header, scans"}}))));
    // A limit is an upper bound and not a demand: 0 succeeds with nothing, 13 is the exact length,
    // and 1000 gives the same 13 bytes without an error.
    for (const auto& [limit, expected] : std::vector<std::pair<std::size_t, std::string>>{
             {0, ""}, {6, "header"}, {13, "header, scans"}, {1000, "header, scans"}}) {
        std::vector<unsigned char> read;
        ASSERT_TRUE(pak.ReadEntry(0, read, limit)) << limit;
        EXPECT_EQ(std::string(read.begin(), read.end()), expected) << limit;
    }
}

// Whatever happens to the archive's name after it was opened, its entries are the bytes that
// were there then: another archive renamed over it, or the file removed.
TEST_F(ZebPakTest, AnArchiveRenamedOverOrRemovedAfterOpeningIsStillReadAsItWas) {
    // Both archives have data of equal lengths, 14 and 2 bytes, so offsets and sizes agree and
    // only the content shows which file was read.
    const std::vector<FixtureEntry> original = {{"Sounds_A.WAV", "original bytes"}, {"b", "bb"}};
    const std::vector<FixtureEntry> other = {{"Sounds_A.WAV", "OTHER BYTES!!!"}, {"b", "XX"}};
    const std::string path = Archive(BuildPak(original));
    const std::string replacement = scratch / "replacement.pak";
    for (const bool removed : {false, true}) {
        SCOPED_TRACE(removed ? "removed" : "renamed over");
        ASSERT_TRUE(pak.OpenQ2Pak(path));
        if (removed) {
            // Removing the name does not remove the data while the file is held open, so a reader
            // that keeps its file open can go on. One that opened the path again for each entry
            // would fail here.
            std::filesystem::remove(path);
        } else {
            WriteFile(replacement, BuildPak(other));
            // The rename puts a different file under the name and leaves the opened one untouched.
            // Writing into the old file instead would change the very bytes the reader holds.
            std::filesystem::rename(replacement, path);
        }
        for (int32_t i = 0; i <= pak.NumEntrys(); ++i) {
            const std::string expected = original[std::size_t(i)].Data;
            std::vector<unsigned char> read;
            ASSERT_TRUE(pak.ReadEntry(i, read)) << i;
            EXPECT_EQ(std::string(read.begin(), read.end()), expected) << i;
            const std::string out = scratch / ("out" + std::to_string(i));
            ASSERT_TRUE(pak.SaveFileFromPAK(i, out)) << pak.LastError();
            EXPECT_EQ(ReadFile(out), expected) << i;
        }
        // Puts the original back under its name, because the next round opens that path again and
        // would otherwise load the other archive.
        Archive(BuildPak(original));
    }
}

TEST_F(ZebPakTest, AnOutputPathThatCannotBeWrittenFails) {
    ASSERT_TRUE(pak.OpenQ2Pak(Archive(BuildPak(ThreeEntries()))));
    EXPECT_FALSE(pak.SaveFileFromPAK(0, scratch / "no-such-folder/out"));
    EXPECT_NE(pak.LastError().find("Cannot write"), std::string::npos) << pak.LastError();
    // The whole message is compared, since the user needs both the path and the system's reason to
    // see what is wrong.
    EXPECT_EQ(pak.LastError(),
              "Cannot write " + scratch / "no-such-folder/out" + ": " + std::strerror(ENOENT));
    // The folder exists here, but it cannot be replaced by a file.
    EXPECT_FALSE(pak.SaveFileFromPAK(0, scratch.Path().string()));
}

TEST(TrimmedEntryName, CutsAtTheFirstNulAndDropsTrailingBlanks) {
    // Explicit lengths keep the NULs that a plain literal would end at. The cut at the NUL has to
    // come before the blanks are dropped: in the third case the blanks after the NUL go with the
    // cut, and the two before it are then at the end and can be trimmed. A NUL in first place
    // gives an empty name, whatever follows it.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {std::string("AC.BMP\0\0\0", 9), "AC.BMP"},
        {"AC.BMP   ", "AC.BMP"},
        {std::string("AC.BMP  \0  ", 11), "AC.BMP"},
        {std::string("A B\0C", 5), "A B"},
        {"   ", ""},
        {std::string("\0AC", 3), ""},
        {"", ""},
    };
    for (const auto& [field, name] : cases)
        EXPECT_EQ(TrimmedEntryName(field), name);
}

} // namespace
