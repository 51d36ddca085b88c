// What the player sees when the game's archive is missing or damaged.

#include "program_fixture.h"
#include "support/file_bytes.h"
#include "support/pak_entries.h"

#include <algorithm>
#include <csignal>
#include <sys/wait.h>

namespace {

using ArchiveFaults = ProgramTest;

// Opening shared by the unpacking errors. The first test appends the whole reason to it, while the
// others look for it alone in the box.
std::string UnpackFailure() {
    return "Cannot unpack the game's resources. ";
}

TEST_F(ArchiveFaults, NoArchiveBesideTheProgramIsReportedInABox) {
    InstallGameWithoutArchive();
    auto game = Launch(Environment());
    PassTheDialog(*game);
    ExpectFailureWith(*game, UnpackFailure() + "No archive at " + GameDir + "/res044.pak");
}

// The box lives in the program's own process: whatever ends the desktop or the program while
// the box is up ends the box with it, and leaves nothing behind.
TEST_F(ArchiveFaults, AnErrorBoxGoesWithItsDesktopOrItsProgram) {
    InstallGameWithoutArchive();
    TopWindow box;
    {
        SCOPED_TRACE("the X server dies under the box");
        auto game = Launch(Environment());
        PassTheDialog(*game);
        ASSERT_TRUE(WaitForTheErrorBox(*game, UnpackFailure(), box));
        // From here to the new session in the next block there is no display, so nothing that
        // needs X may run in between.
        X.reset();
        ASSERT_TRUE(game->WaitForExit(60)) << "the program outlived its desktop";
        // WEXITSTATUS means something only after a normal exit, so WIFEXITED is asked first. A
        // program killed by a signal when its display vanished fails here.
        EXPECT_TRUE(WIFEXITED(game->Status()) && WEXITSTATUS(game->Status()) == 1)
            << game->Ending() << "\n"
            << game->Output();
        ExpectCleanEnd(*game);
    }
    {
        SCOPED_TRACE("the program is stopped under the box");
        X = std::make_unique<XSession>(1024, 768);
        ASSERT_TRUE(X->Ready()) << X->Error();
        auto game = Launch(Environment());
        PassTheDialog(*game);
        ASSERT_TRUE(WaitForTheErrorBox(*game, UnpackFailure(), box));
        game->Signal(SIGTERM);
        ASSERT_TRUE(game->WaitForExit(60));
        // The X server drops a dead client's windows in its own time, so the empty list is polled
        // for after the exit rather than read once.
        EXPECT_TRUE(WaitUntil([&] { return X->ShownWindows().empty(); }, 30))
            << "the box stayed on screen";
        ExpectCleanEnd(*game);
    }
}

TEST_F(ArchiveFaults, ATruncatedArchiveIsReportedInABox) {
    const std::string whole = ReadFile(HEARTS_ARCHIVE);
    // Keeps the cut sizes below apart and each shorter than the whole: with 1001 bytes they would
    // be 0, 7, 500 and 1000. It also keeps size() - 1 from wrapping around on an empty read.
    ASSERT_GT(whole.size(), 1000u);
    // Size is the number of leading bytes kept. Seven bytes hold the four of the signature and
    // three of the directory offset, so the signature still matches and the header is what fails.
    const struct {
        const char* Name;
        std::size_t Size;
        const char* Why;
    } cases[] = {
        {"empty file", 0, "is not a PAK archive"},
        {"header cut short", 7, "its header is cut short"},
        {"second half gone", whole.size() / 2, "reaches past the end of the file"},
        {"last entry cut", whole.size() - 1, "reaches past the end"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        InstallGameWithArchive(whole.substr(0, c.Size));
        auto game = Launch(Environment());
        PassTheDialog(*game);
        ExpectFailureWith(*game, UnpackFailure());
        // The box is matched on the shared opening only; the reason that tells the cases apart is
        // looked for in the program's output.
        EXPECT_NE(game->Output().find(c.Why), std::string::npos) << game->Output();
    }
}

TEST_F(ArchiveFaults, AnArchiveWithoutOneCardPictureEndsWithTheLoadersBox) {
    std::vector<FixtureEntry> entries = ReadPakEntries(HEARTS_ARCHIVE);
    const auto queen = std::find_if(entries.begin(), entries.end(),
                                    [](const FixtureEntry& e) { return e.Name == "Royal_QS.BMP"; });
    // Erasing end() would be undefined, so a renamed picture has to stop the test here.
    ASSERT_NE(queen, entries.end());
    entries.erase(queen);
    // The archive is rebuilt rather than cut, so its directory and positions stay consistent.
    // Unpacking has nothing to object to, and the error comes later, from the loader that asks for
    // the picture.
    InstallGameWithArchive(BuildPak(entries));
    auto game = Launch(Environment());
    PassTheDialog(*game);
    ExpectFailureWith(*game, "Error in function CreateSurfaceFromFile() \r\nError Number: 53\r\n"
                             "File not found: Royal_QS.BMP in " +
                                 GameDir + "/res044.pak");
}

// A sound that cannot be decoded stays silent; the game goes on. The sound driver here opens a
// device, so the effects are really read.
TEST_F(ArchiveFaults, ACorruptedSoundLeavesThatEffectSilent) {
    const std::vector<FixtureEntry> original = ReadPakEntries(HEARTS_ARCHIVE);
    ASSERT_FALSE(original.empty());
    // An unknown name gives an empty string, which the size check on the result turns into a test
    // failure.
    const auto wav = [&](const std::string& name) {
        for (const FixtureEntry& e : original)
            if (e.Name == name) return e.Data;
        return std::string();
    };
    const std::string flip = wav("Sounds_CARD_FLIP.WAV");
    // More than 44 bytes means that sound data follows the header copied below, and that the copy
    // has its full length.
    ASSERT_GT(flip.size(), 44u);
    // A header that promises far more sound than the file holds.
    std::string overlong = flip.substr(0, 44);
    const std::size_t data = overlong.find("data");
    ASSERT_NE(data, std::string::npos);
    // The four bytes after the "data" tag are the chunk's length, lowest byte first: here
    // 0x7FFFFFF0, or 2147483632 bytes, while the string ends with the header.
    overlong.replace(data + 4, 4, "\xF0\xFF\xFF\x7F", 4);
    const struct {
        const char* Name;
        std::string Bytes;
    } cases[] = {
        {"noise", std::string(4096, '\x5A')},
        {"header only", flip.substr(0, 20)},
        {"data length past the end", overlong},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        std::vector<FixtureEntry> entries = original;
        for (FixtureEntry& e : entries)
            if (e.Name == "Sounds_CARD_FLIP.WAV" || e.Name == "Sounds_SHUFFLE.WAV")
                e.Data = c.Bytes;
        InstallGameWithArchive(BuildPak(entries));
        auto game = Launch(Environment());
        PassTheDialog(*game);
        // Reaching the table and then leaving with Esc shows that the bad sound stopped neither
        // the start nor the normal end.
        WaitForTheTable(*game);
        ExpectEscEndsTheGame(*game);
    }
}

} // namespace
