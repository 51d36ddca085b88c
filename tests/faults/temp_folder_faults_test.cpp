// A temporary folder the resource tree cannot be written into.

#include "program_fixture.h"
#include "support/pak_entries.h"

#include <cerrno>
#include <cstring>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

using TempFolderFaults = ProgramTest;

// Mounts a small file system of its own over the test's $TMPDIR; false when this machine does
// not let the test mount (no privilege, or a container without the capability).
bool MountTempFolder(const std::string& dir, const char* options, std::string& why) {
    if (mount("tmpfs", dir.c_str(), "tmpfs", 0, options) == 0) return true;
    why = std::strerror(errno);
    return false;
}

TEST_F(TempFolderFaults, AReadOnlyTempFolderIsReportedInABox) {
    InstallGame();
    std::string why;
    if (MountTempFolder(TempDir, "size=64k,mode=0700", why)) {
        Mounts.push_back(TempDir);
        ASSERT_EQ(mount("tmpfs", TempDir.c_str(), "tmpfs", MS_REMOUNT | MS_RDONLY, "size=64k"), 0)
            << std::strerror(errno);
    } else if (geteuid() != 0) {
        // Without the privilege to mount, the folder's mode is obeyed.
        ASSERT_EQ(chmod(TempDir.c_str(), 0500), 0);
    } else {
        GTEST_SKIP() << "a read-only folder needs a mount here (root ignores the folder's mode), "
                        "and mounting failed: "
                     << why;
    }
    auto game = Launch(Environment());
    PassTheDialog(*game);
    ExpectFailureWith(*game, "Cannot unpack the game's resources. No folder can be made in " +
                                 TempDir + ": ");
}

// Too little room is seen before anything is written, the converted backgrounds counted too:
// room for the entries alone is still too little.
TEST_F(TempFolderFaults, AFullTempFolderIsReportedInABoxAndEmptiedAgain) {
    std::size_t entryBytes = 0;
    for (const FixtureEntry& entry : ReadPakEntries(HEARTS_ARCHIVE))
        entryBytes += entry.Data.size();
    ASSERT_GT(entryBytes, 0u);
    const struct {
        const char* Name;
        std::string Size;
        std::string Message;
        std::string Advice;
    } cases[] = {
        {"no room at all", "64k", "Unpacking needs ",
         "which has only 64 KB free. Free some space there, or point TMPDIR at a folder with "
         "more room."},
        {"the backgrounds do not fit", std::to_string(entryBytes / 1024 + 2048) + "k",
         "Unpacking needs ",
         " free. Free some space there, or point TMPDIR at a folder with "
         "more room."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        InstallGame();
        std::string why;
        if (!MountTempFolder(TempDir, ("size=" + c.Size + ",mode=0700").c_str(), why))
            GTEST_SKIP() << "a full folder needs a small file system of its own, and mounting "
                            "one failed: "
                         << why;
        Mounts.push_back(TempDir);
        auto game = Launch(Environment());
        PassTheDialog(*game);
        ExpectFailureWith(*game, "Cannot unpack the game's resources. " + c.Message);
        EXPECT_NE(game->Output().find(c.Advice), std::string::npos) << game->Output();
    }
}

} // namespace

namespace {

// Without XDG_RUNTIME_DIR the toolkit wants a runtime folder in the temporary folder; a run, to
// the table and out again with Esc, still leaves the temporary folder as it found it.
TEST_F(TempFolderFaults, ARunWithoutARuntimeFolderLeavesTheTempFolderAsItWas) {
    InstallGame();
    auto game = Launch(Environment({"XDG_RUNTIME_DIR"}));
    PassTheDialog(*game);
    WaitForTheTable(*game);
    ExpectEscEndsTheGame(*game);
}

} // namespace
