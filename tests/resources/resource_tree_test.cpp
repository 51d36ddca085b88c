/*
 * Unpacks small made-up archives with UnpackResources and checks the files on disk, the error text
 * and what stays in the temporary folder. A test writes res044.pak into the program folder,
 * unpacks it with a fake converter and reads the tree through ResourceRoot, which is empty while
 * there is no tree. ResourceRoot, the skipped entries and the converter's settings are shared
 * state, so tests that unpack several times copy the root first or delete the tree between rounds.
 */
#include "tree_fixture.h"

#include "resources/app_paths.h"
#include "resources/resource_tree.h"

#include <algorithm>
#include <sys/stat.h>

namespace {

namespace fs = std::filesystem;

using Tree = std::vector<std::string>;

// The list must stay in the byte order ListTree gives: capitals come before small letters, which
// puts fntFonts last, and "Back_1024" comes before "Back_800" because '1' is less than '8'.
// Folders are listed as well as files.
const Tree GameLikeTree = {
    "res",
    "res/Alten",
    "res/Alten/10C.BMP",
    "res/Bitmaps",
    "res/Bitmaps/Back_1024x768.bmp",
    "res/Bitmaps/Back_1024x768.jpg",
    "res/Bitmaps/Back_800x600.bmp",
    "res/Bitmaps/Back_800x600.jpg",
    "res/Bitmaps/mouse.bmp",
    "res/Roya2",
    "res/Roya2/AC.BMP",
    "res/Roya3",
    "res/Roya3/KS.BMP",
    "res/Royal",
    "res/Royal/AC.BMP",
    "res/Sounds",
    "res/Sounds/CARD_FLIP.WAV",
    "res/Sounds/SHUFFLE.WAV",
    "res/fntFonts",
    "res/fntFonts/fntDigit.bmp",
};

TEST_F(ResourceTreeTest, UnpacksEveryEntryIntoItsFolderInAFreshPrivateFolder) {
    WriteArchive(BuildPak(GameLikeEntries()));
    // The old text shows that a successful unpacking clears the message.
    std::string error = "stale";
    ASSERT_TRUE(UnpackResources(FakeConverter, error)) << error;
    EXPECT_EQ(error, "");

    ASSERT_FALSE(ResourceRoot.empty());
    // Paths in the tree are made by plain joining, as in ResourceRoot + "res/...", so the closing
    // slash is part of the contract.
    EXPECT_EQ(ResourceRoot.back(), '/');
    const fs::path root = ResourceRoot;
    // The first parent_path only drops the closing slash, and the second gives the folder above:
    // "/t/x/" becomes "/t/x" and then "/t".
    EXPECT_EQ(root.parent_path().parent_path(), temp.Path()) << "made under $TMPDIR";
    struct stat info = {};
    ASSERT_EQ(stat(ResourceRoot.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0700u) << "only the player may look inside";

    EXPECT_EQ(ListTree(root), GameLikeTree);
    EXPECT_EQ(ReadFile(root / "res/fntFonts/fntDigit.bmp"), "font strip");
    EXPECT_EQ(ReadFile(root / "res/Sounds/CARD_FLIP.WAV"), "flip");
    // An entry without data still makes a file; the listing above proves it is there, since an
    // empty string alone would not.
    EXPECT_EQ(ReadFile(root / "res/Sounds/SHUFFLE.WAV"), "");
    // The length is given because the data holds a NUL, where a plain literal would end: 4 bytes
    // and the 7 of "pointer" make 11.
    EXPECT_EQ(ReadFile(root / "res/Bitmaps/mouse.bmp"), std::string("BM\0\x01pointer", 11));
    EXPECT_EQ(ReadFile(root / "res/Royal/AC.BMP"), "royal ace");
    EXPECT_EQ(ReadFile(root / "res/Roya2/AC.BMP"), "paris ace");
    EXPECT_EQ(ReadFile(root / "res/Roya3/KS.BMP"), "tigullio king");
    EXPECT_EQ(ReadFile(root / "res/Alten/10C.BMP"), "dondorf ten");
    EXPECT_EQ(ReadFile(root / "res/Bitmaps/Back_800x600.jpg"), "jpeg 800");

    // The converter sees each background once it is written, and its bitmap stays beside it.
    ASSERT_EQ(ConverterCalls.size(), 2u);
    // Backgrounds are converted in the order of the archive, not of their names, so the 800x600
    // one comes first.
    EXPECT_EQ(ConverterCalls[0].Jpeg, ResourceRoot + "res/Bitmaps/Back_800x600.jpg");
    EXPECT_EQ(ConverterCalls[0].Bitmap, ResourceRoot + "res/Bitmaps/Back_800x600.bmp");
    EXPECT_EQ(ConverterCalls[0].JpegBytes, "jpeg 800");
    EXPECT_EQ(ConverterCalls[1].Bitmap, ResourceRoot + "res/Bitmaps/Back_1024x768.bmp");
    EXPECT_EQ(ReadFile(root / "res/Bitmaps/Back_1024x768.bmp"), "BMjpeg 1024");

    EXPECT_EQ(ListTree(program.Path()), Tree{"res044.pak"})
        << "nothing is written beside the program";
}

TEST_F(ResourceTreeTest, PlaceholdersAndEntriesWithoutAPrefixAreSkippedAndReported) {
    WriteArchive(BuildPak(GameLikeEntries()));
    std::string error;
    ASSERT_TRUE(UnpackResources(FakeConverter, error)) << error;
    const auto& skipped = SkippedEntries();
    ASSERT_EQ(skipped.size(), 2u);
    // Index is the entry's place in the archive, so it counts the entries that were unpacked too.
    EXPECT_EQ(skipped[0].Index, 2);
    EXPECT_EQ(skipped[0].Reason, SkipReason::NoPrefix);
    EXPECT_EQ(skipped[0].Name.substr(0, 10), "README.txt");
    // The name is reported as the whole 56-byte field with its padding, which is why only its
    // first ten characters are compared above.
    EXPECT_EQ(skipped[0].Name.size(), 56u);
    EXPECT_EQ(skipped[1].Index, 7);
    EXPECT_EQ(skipped[1].Reason, SkipReason::Dummy);
}

TEST_F(ResourceTreeTest, ALaterEntryForTheSameFileReplacesTheEarlierOne) {
    // The second name is 16 characters and 40 spaces, which fills the field; with the spaces
    // trimmed both entries mean the same file. The second content is the shorter one, so a file
    // that was overwritten without being cut would still show the end of the first.
    WriteArchive(BuildPak({{"Sounds_SIGN1.WAV", "first and longer"},
                           {"Sounds_SIGN1.WAV" + std::string(40, ' '), "second"}}));
    std::string error;
    ASSERT_TRUE(UnpackResources(FakeConverter, error)) << error;
    EXPECT_EQ(ReadFile(ResourceRoot + "res/Sounds/SIGN1.WAV"), "second");
}

// The converted background and an entry of the same name never overwrite one another: the later
// one in the archive is the file, whichever it is.
TEST_F(ResourceTreeTest, ABackgroundsBitmapAndAnEntryOfItsNameMakeOneFile) {
    // The fake bitmap is "BM" followed by the JPEG's bytes, so the content tells who wrote last:
    // "entry" is the archive's own bitmap and "BMjpeg" the converted one.
    const struct {
        const char* Order;
        std::vector<FixtureEntry> Entries;
        std::string Bitmap;
    } cases[] = {
        {"entry last",
         {{"Bitmaps_Back_800x600.jpg", "jpeg"}, {"Bitmaps_Back_800x600.bmp", "entry"}},
         "entry"},
        {"background last",
         {{"Bitmaps_Back_800x600.bmp", "entry"}, {"Bitmaps_Back_800x600.jpg", "jpeg"}},
         "BMjpeg"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Order);
        WriteArchive(BuildPak(c.Entries));
        std::string error;
        ASSERT_TRUE(UnpackResources(FakeConverter, error)) << error;
        EXPECT_EQ(ReadFile(ResourceRoot + "res/Bitmaps/Back_800x600.bmp"), c.Bitmap);
        DeleteResourceTree();
        EXPECT_EQ(LeftInTemp(), Tree{});
    }
}

TEST_F(ResourceTreeTest, DeletingRemovesTheWholeTreeAndCanBeRepeated) {
    WriteArchive(BuildPak(GameLikeEntries()));
    std::string error;
    ASSERT_TRUE(UnpackResources(FakeConverter, error)) << error;
    // The path is copied now because deleting the tree empties ResourceRoot.
    const std::string flip = ResourceRoot + "res/Sounds/CARD_FLIP.WAV";
    ASSERT_TRUE(fs::exists(flip));
    DeleteResourceTree();
    EXPECT_EQ(ResourceRoot, "");
    EXPECT_FALSE(fs::exists(flip));
    EXPECT_EQ(LeftInTemp(), Tree{});
    // With ResourceRoot already empty, a second call must find nothing to do, so callers need not
    // keep track of whether the tree is gone.
    DeleteResourceTree();
    EXPECT_EQ(LeftInTemp(), Tree{});
    EXPECT_EQ(ListTree(program.Path()), Tree{"res044.pak"});
}

// A tree from before (this run's or one beside the program from an old version) is never
// taken for the new one: every unpacking writes the archive's files anew.
TEST_F(ResourceTreeTest, LeftoverTreesAreNeverReused) {
    fs::create_directories(program.Path() / "res/Sounds");
    // This file has the name of an archive entry but other content, so reusing it would show in
    // the first check, and writing to it in the last.
    WriteFile(program.Path() / "res/Sounds/CARD_FLIP.WAV", "old leftover");
    WriteArchive(BuildPak(GameLikeEntries()));
    std::string error;
    ASSERT_TRUE(UnpackResources(FakeConverter, error)) << error;
    const std::string first = ResourceRoot;
    EXPECT_EQ(ReadFile(first + "res/Sounds/CARD_FLIP.WAV"), "flip");

    WriteArchive(BuildPak({{"Sounds_CARD_FLIP.WAV", "newer flip"}}));
    // No delete comes before this call: unpacking again has to remove the earlier tree by itself,
    // or nothing would point to it any more.
    ASSERT_TRUE(UnpackResources(FakeConverter, error)) << error;
    EXPECT_NE(ResourceRoot, first);
    EXPECT_FALSE(fs::exists(first)) << "the earlier tree goes first";
    EXPECT_EQ(ReadFile(ResourceRoot + "res/Sounds/CARD_FLIP.WAV"), "newer flip");
    EXPECT_EQ(ReadFile(program.Path() / "res/Sounds/CARD_FLIP.WAV"), "old leftover");
}

// One way for unpacking to fail, with the words the message must hold so that the player learns
// which thing went wrong.
struct FailureCase {
    const char* What;
    std::string Archive; // "" writes no archive at all
    bool ConverterFails;
    std::string Clue; // part of the message
};

TEST_F(ResourceTreeTest, AFailedUnpackingLeavesNothingBehindAndSaysWhy) {
    const std::string good = BuildPak(GameLikeEntries());
    // Each archive is wrong in one way only. In the fourth, the data starts after the 12-byte
    // header and the directory stands at 16 with two 64-byte records, 144 bytes in all. The first
    // entry is sound, but the second claims 12 + 4000 bytes and runs past the end.
    const std::vector<FailureCase> cases = {
        {"no archive", "", false, "No archive at " + AppDir + "res044.pak"},
        {"lower-case signature", "pack" + good.substr(4), false, "not a PAK archive"},
        {"directory beyond the end", good.substr(0, good.size() - 10), false, "broken archive"},
        {"entry beyond the end",
         PakHeaderBytes(16, 128) + "flip" + DirectoryRecord("Sounds_CARD_FLIP.WAV", 12, 4) +
             DirectoryRecord("Sounds_SIGN1.WAV", 12, 4000),
         false, "broken archive"},
        {"background cannot be converted", good, true, "Back_800x600.jpg"},
    };
    for (const FailureCase& c : cases) {
        SCOPED_TRACE(c.What);
        // The archive of the round before would otherwise still be there for the case that needs
        // none. Removing a file that does not exist is no error.
        fs::remove(program / "res044.pak");
        if (!c.Archive.empty()) WriteArchive(c.Archive);
        // The flag is global, so it is set in every round and not only where the converter is to
        // fail.
        FakeConverterFails = c.ConverterFails;
        std::string error;
        EXPECT_FALSE(UnpackResources(FakeConverter, error));
        EXPECT_NE(error.find(c.Clue), std::string::npos) << error;
        EXPECT_EQ(ResourceRoot, "");
        EXPECT_EQ(LeftInTemp(), Tree{});
    }
}

// The tree is gone when a missing picture is reported, so files are named as the archive has them.
TEST_F(ResourceTreeTest, FilesOfTheTreeAreNamedByTheirEntryInTheArchive) {
    WriteArchive(BuildPak(GameLikeEntries()));
    std::string error;
    ASSERT_TRUE(UnpackResources(FakeConverter, error)) << error;
    // The tree holds no QS.BMP: the name is worked out from the path alone, the folder and the
    // file joined by an underscore, so it also serves for a file that is missing.
    EXPECT_EQ(ArchiveNameOfFile(ResourceRoot + "res/Royal/QS.BMP"),
              "Royal_QS.BMP in " + AppDir + "res044.pak");
    EXPECT_EQ(ArchiveNameOfFile("/elsewhere/res/Royal/QS.BMP"), "/elsewhere/res/Royal/QS.BMP");
    DeleteResourceTree();
    // An empty root is a prefix of every path, so without a tree nothing may be taken as lying in
    // it.
    EXPECT_EQ(ArchiveNameOfFile("/tmp/res/Royal/QS.BMP"), "/tmp/res/Royal/QS.BMP");
}

// A directory may point any number of entries at the same bytes: what unpacking would write is
// added up first, and more than the archive can honestly hold is refused before anything is made.
TEST_F(ResourceTreeTest, EntriesThatAddUpToFarMoreThanTheArchiveAreRefused) {
    const std::string data(64 * 1024, 'x');
    // Every record has its own name but points at the same 65536 bytes at offset 12, so no entry
    // replaces another and each one counts in full. The directory follows the data at 12 + 65536 =
    // 65548.
    const auto archiveOf = [&](int entries) {
        std::string directory;
        for (int i = 0; i < entries; ++i)
            directory += DirectoryRecord("Sounds_S" + std::to_string(i) + ".WAV", 12,
                                         static_cast<int32_t>(data.size()));
        return PakHeaderBytes(static_cast<int32_t>(12 + data.size()),
                              static_cast<int32_t>(directory.size())) +
               data + directory;
    };
    std::string error;
    // Seven entries make an archive of 12 + 65536 + 448 = 65996 bytes that unpacks to 458752, just
    // under seven times its size.
    WriteArchive(archiveOf(7));
    EXPECT_TRUE(UnpackResources(FakeConverter, error)) << "seven copies fit: " << error;
    DeleteResourceTree();

    // A thousand entries add 64000 bytes of directory, yet would unpack to 65536000 bytes, about
    // 506 times the 129548 of the archive.
    WriteArchive(archiveOf(1000));
    EXPECT_FALSE(UnpackResources(FakeConverter, error));
    EXPECT_NE(error.find("times the archive itself"), std::string::npos) << error;
    EXPECT_EQ(ResourceRoot, "");
    EXPECT_EQ(LeftInTemp(), Tree{});
}

// A background JPEG of a few hundred bytes can claim a bitmap of 50 MB: the bitmaps count with
// the rest, at the size their JPEG's header gives, before anything is written or converted.
TEST_F(ResourceTreeTest, BackgroundsCountAtTheSizeOfTheirBitmap) {
    WriteArchive(BuildPak(GameLikeEntries()));
    // Only the size function differs from the working converter: 50 shifted left by 20 gives
    // 52428800 bytes, and -1 stands for a JPEG that cannot be converted.
    const struct {
        const char* What;
        PictureConverter Convert;
        std::string Clue;
    } cases[] = {
        {"a bitmap far larger than the archive",
         {[](const std::vector<unsigned char>&) { return int64_t{50} << 20; }, FakeConvert},
         "times the archive itself"},
        {"a JPEG the converter would refuse",
         {[](const std::vector<unsigned char>&) { return int64_t{-1}; }, FakeConvert},
         "Cannot convert the background Bitmaps_Back_"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.What);
        std::string error;
        EXPECT_FALSE(UnpackResources(c.Convert, error));
        EXPECT_NE(error.find(c.Clue), std::string::npos) << error;
        // Each refusal must come from the size alone; a single call would mean that a background
        // had already been written and converted.
        EXPECT_EQ(ConverterCalls.size(), 0u);
        EXPECT_EQ(LeftInTemp(), Tree{});
    }
    std::string error;
    ASSERT_TRUE(UnpackResources(FakeConverter, error)) << error;
    // Only regular files are added up, the converted bitmaps among them, so the size foretold for
    // a bitmap has to match what the converter then writes.
    int64_t bytes = 0;
    for (const auto& file : fs::recursive_directory_iterator(ResourceRoot))
        if (file.is_regular_file()) bytes += int64_t(file.file_size());
    EXPECT_EQ(UnpackedFootprint().Bytes, bytes) << "what was counted is what was written";
}

TEST_F(ResourceTreeTest, NoPlaceForTheTreeIsAFailureToo) {
    WriteArchive(BuildPak(GameLikeEntries()));
    // The folder is not there and must be neither created nor replaced by another place; the
    // message has to name it.
    setenv("TMPDIR", (temp / "missing").c_str(), 1);
    std::string error;
    EXPECT_FALSE(UnpackResources(FakeConverter, error));
    EXPECT_NE(error.find(temp / "missing"), std::string::npos) << error;
    EXPECT_EQ(ResourceRoot, "");
    EXPECT_EQ(LeftInTemp(), Tree{});
}

// The tree is put five levels below the scratch folder, so a name that climbs out of it by any
// number of levels up to that would show up in the listing.
TEST_F(ResourceTreeTest, HostileNamesNeverWriteOutsideTheirFolder) {
    // The levels count from the folder of the entry: five steps up from res/Sounds pass res, the
    // tree's root, er and deep and end in the scratch folder, where the listing would show evil1.
    fs::create_directories(temp.Path() / "deep/er");
    setenv("TMPDIR", (temp / "deep/er").c_str(), 1);
    // Besides climbing, the names try absolute paths, backslashes, a bare "..", and nothing or
    // only spaces after the prefix. One hides its path behind a NUL and needs its length of 33
    // spelled out; it is refused as a whole, not cut at the NUL.
    const std::vector<std::string> hostile = {
        "Sounds_../../../../../evil1",
        "Sounds_../evil2",
        "Bitmaps_/tmp/evil3",
        "Bitmaps_" + (temp / "evil4"),
        "Royal_..\\..\\evil5",
        "Roya2_..",
        std::string("Roya3_A.BMP\0/../../../../../evil6", 33),
        "Alten_",
        "Sounds_   ",
    };
    std::vector<FixtureEntry> entries = {{"Sounds_CARD_FLIP.WAV", "flip"}};
    // A name field holds 56 bytes, and the scratch folder's path may be longer. Cut short, it is
    // still an absolute path.
    for (const std::string& name : hostile)
        entries.push_back({name.substr(0, 56), "evil"});
    WriteArchive(BuildPak(entries));

    std::string error;
    ASSERT_TRUE(UnpackResources(FakeConverter, error)) << error;
    // The root's own name differs from run to run, so it is taken from ResourceRoot, relative to
    // the scratch folder.
    const std::string root =
        fs::relative(fs::path(ResourceRoot).parent_path(), temp.Path()).string();
    Tree expected = {"deep", "deep/er", root, root + "/res", root + "/res/Sounds/CARD_FLIP.WAV"};
    // All seven folders are made even when no entry ends up in them.
    for (const char* folder : {"fntFonts", "Sounds", "Bitmaps", "Royal", "Roya2", "Roya3", "Alten"})
        expected.push_back(root + "/res/" + folder);
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(LeftInTemp(), expected);
    // This path lies outside the scratch folder's listing and needs a check of its own.
    EXPECT_FALSE(fs::exists("/tmp/evil3"));
    EXPECT_EQ(ListTree(program.Path()), Tree{"res044.pak"});

    // Every hostile entry is skipped on its own and the unpacking still succeeds, so one bad name
    // does not cost the player the rest.
    ASSERT_EQ(SkippedEntries().size(), hostile.size());
    for (const SkippedEntry& skipped : SkippedEntries())
        EXPECT_EQ(skipped.Reason, SkipReason::UnsafeName) << skipped.Name.c_str();
}

// Another archive renamed over res044.pak half way through (an update of the game while it
// starts): the rest of the tree still comes from the archive whose directory was read.
std::string ArchiveRenamedOverNext;
// Works as a hook into the middle of the unpacking: the first conversion swaps the archive, and
// clearing the name keeps later ones from trying again.
bool RenameArchiveOverWhileConverting(const std::string& jpegPath, const std::string& bmpPath) {
    if (!ArchiveRenamedOverNext.empty()) {
        // rename only gives the name to another file. A reader that holds the old archive open
        // still reads the old bytes, while one that opens the path again gets the new ones.
        fs::rename(ArchiveRenamedOverNext, AppDir + ArchiveName);
        ArchiveRenamedOverNext.clear();
    }
    return FakeConvert(jpegPath, bmpPath);
}

TEST_F(ResourceTreeTest, AnArchiveRenamedOverWhileUnpackingIsStillReadAsItWas) {
    WriteArchive(BuildPak(GameLikeEntries()));
    // Each entry keeps its name but gets longer, different data, so the new archive would give
    // wrong bytes whether it is read at the old offsets or by its own directory.
    std::vector<FixtureEntry> other = GameLikeEntries();
    for (FixtureEntry& entry : other)
        entry.Data = "other archive: " + entry.Data + entry.Data;
    // The new archive waits in the program folder, since rename cannot cross file systems.
    ArchiveRenamedOverNext = program / "update.pak";
    WriteFile(ArchiveRenamedOverNext, BuildPak(other));
    std::string error;
    ASSERT_TRUE(UnpackResources({FakeBitmapSize, RenameArchiveOverWhileConverting}, error))
        << error;
    // An empty name proves that the swap took place; without it the checks below would pass and
    // show nothing.
    ASSERT_EQ(ArchiveRenamedOverNext, "") << "the archive was never replaced";
    const fs::path root = ResourceRoot;
    EXPECT_EQ(ListTree(root), GameLikeTree);
    EXPECT_EQ(ReadFile(root / "res/Bitmaps/mouse.bmp"), std::string("BM\0\x01pointer", 11));
    EXPECT_EQ(ReadFile(root / "res/Royal/AC.BMP"), "royal ace");
    EXPECT_EQ(ReadFile(root / "res/Alten/10C.BMP"), "dondorf ten");
}

} // namespace
