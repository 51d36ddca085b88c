// Where SaveFileFromPAK may write and what it leaves when a copy fails: the archive browser lets
// the user pick any path, including the archive itself, a pipe or a device.

#include "resources/zeb_pak.h"
#include "support/file_bytes.h"
#include "support/pak_bytes.h"
#include "support/scratch_folder.h"

#include <gtest/gtest.h>

#include <array>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <random>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

// Larger than two copy pieces, so a copy can fail after it has written some of it.
std::string BigEntry() {
    std::string bytes(200 * 1024, '\0');
    for (std::size_t i = 0; i < bytes.size(); ++i)
        bytes[i] = static_cast<char>(i * 7 % 253);
    return bytes;
}

mode_t ModeOf(const std::string& path) {
    struct stat info {};
    EXPECT_EQ(stat(path.c_str(), &info), 0) << path;
    return info.st_mode & 07777;
}

// Files of this process may grow to `bytes` only, and SIGXFSZ is ignored, so a write past the
// limit fails with EFBIG instead of ending the test program. Both are restored at the end.
class FileSizeLimit {
  public:
    explicit FileSizeLimit(rlim_t bytes) {
        EXPECT_EQ(getrlimit(RLIMIT_FSIZE, &old_), 0);
        oldHandler_ = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = old_;
        limit.rlim_cur = bytes;
        EXPECT_EQ(setrlimit(RLIMIT_FSIZE, &limit), 0);
    }
    ~FileSizeLimit() {
        setrlimit(RLIMIT_FSIZE, &old_);
        std::signal(SIGXFSZ, oldHandler_);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

  private:
    rlimit old_{};
    void (*oldHandler_)(int) = SIG_DFL;
};

class ZebPakSaveTest : public ::testing::Test {
  protected:
    void SetUp() override {
        WriteFile(archive, archiveBytes);
        ASSERT_TRUE(pak.OpenQ2Pak(archive)) << pak.LastError();
    }

    ScratchFolder scratch;
    const std::string archive = scratch / "res044.pak";
    const std::string big = BigEntry();
    const std::string archiveBytes = BuildPak({{"Bitmaps_Back_800x600.jpg", big}, {"a", "ace"}});
    zebPAK pak;
};

// None of these is opened, let alone truncated, replaced or removed.
TEST_F(ZebPakSaveTest, TheArchiveItselfAndWhatIsNoRegularFileAreRefused) {
    const std::string hardLink = scratch / "hard-link.pak";
    const std::string symlink = scratch / "symlink.pak";
    const std::string pipe = scratch / "pipe";
    const std::string folder = scratch / "folder";
    const std::string socketPath = scratch / "socket";
    ASSERT_EQ(link(archive.c_str(), hardLink.c_str()), 0);
    ASSERT_EQ(::symlink(archive.c_str(), symlink.c_str()), 0);
    ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
    ASSERT_EQ(mkdir(folder.c_str(), 0700), 0);
    const int listener = socket(AF_UNIX, SOCK_STREAM, 0);
    ASSERT_GE(listener, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    ASSERT_LT(socketPath.size(), sizeof address.sun_path);
    std::strcpy(address.sun_path, socketPath.c_str());
    ASSERT_EQ(bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    // A reader that does not wait: a save that opened the pipe would then write into it instead
    // of blocking the test, and what it wrote shows below.
    const int pipeReader = open(pipe.c_str(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(pipeReader, 0);

    const std::pair<std::string, std::string> cases[] = {
        {archive, archive + " is the archive being read; choose another file"},
        {hardLink, hardLink + " is the archive being read; choose another file"},
        {symlink, symlink + " is the archive being read; choose another file"},
        {pipe, "Cannot save to " + pipe + ": it is a named pipe, not a regular file"},
        {folder, "Cannot save to " + folder + ": it is a folder, not a regular file"},
        {socketPath, "Cannot save to " + socketPath + ": it is a socket, not a regular file"},
        {"/dev/null", "Cannot save to /dev/null: it is a device, not a regular file"},
    };
    const std::vector<std::string> before = ListTree(scratch.Path());
    for (const auto& [target, message] : cases) {
        SCOPED_TRACE(target);
        for (int32_t entry : {0, 1}) {
            EXPECT_FALSE(pak.SaveFileFromPAK(entry, target));
            EXPECT_EQ(pak.LastError(), message);
        }
        EXPECT_EQ(ReadFile(archive), archiveBytes);
        EXPECT_EQ(ListTree(scratch.Path()), before);
    }
    char byte = 0;
    EXPECT_EQ(read(pipeReader, &byte, 1), 0) << "something was written into the pipe";
    EXPECT_TRUE(fs::is_symlink(symlink));
    EXPECT_TRUE(fs::is_character_file("/dev/null"));
    EXPECT_TRUE(fs::is_empty(folder));
    close(pipeReader);
    close(listener);

    // The archive is still the one loaded, and whole.
    ASSERT_TRUE(pak.SaveFileFromPAK(1, scratch / "ace"));
    EXPECT_EQ(ReadFile(scratch / "ace"), "ace");
}

// The copy stops with EFBIG after some 100 KB of the 200 KB entry are written.
TEST_F(ZebPakSaveTest, ACopyThatFailsHalfWayLeavesNothingNewAndTheOldFileAsItWas) {
    const std::string existing = scratch / "existing.jpg";
    WriteFile(existing, "the old picture");
    ASSERT_EQ(chmod(existing.c_str(), 0640), 0);
    const std::vector<std::string> before = ListTree(scratch.Path());
    for (const std::string& target : {existing, scratch / "new.jpg"}) {
        SCOPED_TRACE(target);
        {
            FileSizeLimit limit(100 * 1024);
            EXPECT_FALSE(pak.SaveFileFromPAK(0, target));
        }
        EXPECT_EQ(pak.LastError(), "Cannot copy entry 0 of " + archive + " to " + target + ": " +
                                       std::strerror(EFBIG));
        EXPECT_EQ(ListTree(scratch.Path()), before);
    }
    EXPECT_EQ(ReadFile(existing), "the old picture");
    EXPECT_EQ(ModeOf(existing), mode_t{0640});

    // Without the limit the same copy goes through.
    ASSERT_TRUE(pak.SaveFileFromPAK(0, existing)) << pak.LastError();
    EXPECT_EQ(ReadFile(existing), big);
}

TEST_F(ZebPakSaveTest, AReplacedFileKeepsItsPermissionBits) {
    const std::string target = scratch / "kept.wav";
    for (mode_t mode : {0600, 0640, 0644, 0755, 0444}) {
        SCOPED_TRACE(mode);
        WriteFile(target, "an older and much longer file");
        ASSERT_EQ(chmod(target.c_str(), mode), 0);
        ASSERT_TRUE(pak.SaveFileFromPAK(1, target)) << pak.LastError();
        EXPECT_EQ(ReadFile(target), "ace");
        EXPECT_EQ(ModeOf(target), mode);
        EXPECT_EQ(ListTree(scratch.Path()), (std::vector<std::string>{"kept.wav", "res044.pak"}));
        ASSERT_EQ(chmod(target.c_str(), 0600), 0);
    }
}

TEST_F(ZebPakSaveTest, ANewFileIsOpenToAllButTheUmask) {
    const mode_t oldMask = umask(027);
    const bool saved = pak.SaveFileFromPAK(1, scratch / "new");
    umask(oldMask);
    ASSERT_TRUE(saved) << pak.LastError();
    EXPECT_EQ(ReadFile(scratch / "new"), "ace");
    EXPECT_EQ(ModeOf(scratch / "new"), mode_t{0640});
}

// A link to a file stays a link: the file it points to gets the entry, in its own folder.
TEST_F(ZebPakSaveTest, SavingThroughALinkReplacesTheFileItPointsTo) {
    fs::create_directory(scratch / "elsewhere");
    const std::string real = scratch / "elsewhere/real.bmp";
    const std::string link = scratch / "link.bmp";
    WriteFile(real, "old");
    ASSERT_EQ(chmod(real.c_str(), 0604), 0);
    ASSERT_EQ(symlink(real.c_str(), link.c_str()), 0);
    ASSERT_TRUE(pak.SaveFileFromPAK(1, link)) << pak.LastError();
    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_EQ(ReadFile(real), "ace");
    EXPECT_EQ(ModeOf(real), mode_t{0604});
    EXPECT_EQ(ListTree(scratch / "elsewhere"), std::vector<std::string>{"real.bmp"});
}

// A link that points nowhere is not followed to make a file wherever it points.
TEST_F(ZebPakSaveTest, ADanglingLinkIsNotWrittenThrough) {
    const std::string link = scratch / "dangling";
    const std::string pointsTo = scratch / "made-through-the-link";
    ASSERT_EQ(symlink(pointsTo.c_str(), link.c_str()), 0);
    EXPECT_FALSE(pak.SaveFileFromPAK(1, link));
    EXPECT_EQ(pak.LastError(), "Cannot write " + link + ": " + std::strerror(EEXIST));
    EXPECT_FALSE(fs::exists(pointsTo));
}

// The extractor saves entries of hundreds of megabytes. A Ctrl+C, a kill or a closed terminal at
// any moment of it removes what was being written and leaves a file that was there as it was.
// The save runs in a child beside an idle thread, as the toolkit's threads are beside the window,
// and the signal comes at seeded moments once the copy is under way.
TEST(ZebPakSaveSignalTest, ASignalDuringASaveRemovesTheCopyAndLeavesTheOldFile) {
    ScratchFolder scratch;
    const std::string archive = scratch / "big.pak";
    constexpr int32_t EntrySize = 256 << 20;
    {
        // The entry is a hole: quick to make and to read, while its copy is written in full.
        WriteFile(archive,
                  PakHeaderBytes(12, 64) + DirectoryRecord("Sounds_BIG.WAV", 76, EntrySize));
        std::filesystem::resize_file(archive, 76 + std::uintmax_t(EntrySize));
    }
    const std::string target = scratch / "saved.wav";
    std::mt19937 pick(20261219);
    std::uniform_int_distribution<int> delayMs(0, 40);
    for (int round = 0; round < 8; ++round) {
        const bool replacing = round % 2 == 1;
        const int signal = std::array{SIGINT, SIGTERM, SIGHUP, SIGQUIT}[round / 2];
        SCOPED_TRACE(std::string(strsignal(signal)) + (replacing ? ", replacing" : ", new file"));
        if (replacing) WriteFile(target, "the old file");
        const pid_t child = fork();
        if (child == 0) {
            std::thread([] {
                for (;;)
                    pause();
            }).detach();
            zebPAK pak;
            _exit(pak.OpenQ2Pak(archive) && pak.SaveFileFromPAK(0, target) ? 0 : 3);
        }
        // Once the copy has a few megabytes, so the signal falls inside it.
        const auto copying = [&] {
            for (const std::string& name : ListTree(scratch.Path()))
                if (name != "big.pak" &&
                    std::filesystem::file_size(scratch.Path() / name) > 4 << 20)
                    return true;
            return false;
        };
        for (int wait = 0; wait < 10000 && !copying(); ++wait)
            usleep(500);
        usleep(static_cast<useconds_t>(delayMs(pick)) * 1000);
        kill(child, signal);
        int status = 0;
        waitpid(child, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == signal)
            << "status " << status << ": the save ended before the signal";
        const std::vector<std::string> left = ListTree(scratch.Path());
        if (replacing) {
            EXPECT_EQ(left, (std::vector<std::string>{"big.pak", "saved.wav"}));
            EXPECT_EQ(ReadFile(target), "the old file");
        } else {
            EXPECT_EQ(left, std::vector<std::string>{"big.pak"});
        }
        std::filesystem::remove(target);
    }
}

// Run by root (an administrator saving into a user's folder), the copy that replaces a file
// keeps that file's owner and group.
TEST_F(ZebPakSaveTest, AReplacedFileKeepsItsOwnerWhenRootSavesIt) {
    if (geteuid() != 0) GTEST_SKIP() << "only root can give a file to another user";
    const std::string target = scratch / "users-file";
    WriteFile(target, "theirs");
    ASSERT_EQ(chown(target.c_str(), 65534, 65533), 0);
    ASSERT_TRUE(pak.SaveFileFromPAK(1, target)) << pak.LastError();
    struct stat info {};
    ASSERT_EQ(stat(target.c_str(), &info), 0);
    EXPECT_EQ(info.st_uid, 65534u);
    EXPECT_EQ(info.st_gid, 65533u);
    EXPECT_EQ(ReadFile(target), "ace");
}

} // namespace
