// A temporary folder the resource tree cannot be written into.

#include "program_fixture.h"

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

TEST_F(TempFolderFaults, AFullTempFolderIsReportedInABoxAndEmptiedAgain) {
    InstallGame();
    std::string why;
    if (!MountTempFolder(TempDir, "size=64k,mode=0700", why))
        GTEST_SKIP() << "a full folder needs a small file system of its own, and mounting one "
                        "failed: "
                     << why;
    Mounts.push_back(TempDir);
    auto game = Launch(Environment());
    PassTheDialog(*game);
    ExpectFailureWith(*game, "Cannot unpack the game's resources. Cannot ");
}

} // namespace
