// The player's files: where they go, that a write replaces the whole file or nothing, and that
// the reader refuses anything but a small regular file.

#include "resources/player_files.h"
#include "resources/stale_trees.h"

#include "support/file_bytes.h"
#include "support/scratch_folder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <functional>
#include <optional>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// Sets an environment variable for the test's length (nullopt unsets it).
class EnvironmentVariable {
  public:
    // The old value is copied into a string because setenv may overwrite or free what getenv
    // points at. Only the pointer to the name is kept, so the name must outlive the object; the
    // tests pass literals.
    EnvironmentVariable(const char* name, std::optional<std::string> value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        if (value)
            setenv(name, value->c_str(), 1);
        else
            unsetenv(name);
    }
    // A variable that was unset before is unset again, not left as an empty string.
    ~EnvironmentVariable() {
        if (old_)
            setenv(name_, old_->c_str(), 1);
        else
            unsetenv(name_);
    }

  private:
    const char* name_;
    std::optional<std::string> old_;
};

TEST(PlayerFolders, FollowTheBaseDirectoriesAndIgnoreRelativeOrEmptyValues) {
    struct Case {
        std::optional<std::string> config, state;
        std::string expectedConfig, expectedState;
    };
    // Only an absolute value is followed: "/x/conf" gives "/x/conf/hearts", while unset, empty,
    // "conf" and "./state" all fall back to the folders under HOME.
    const Case cases[] = {
        {"/x/conf", "/x/state", "/x/conf/hearts", "/x/state/hearts"},
        {std::nullopt, std::nullopt, "/home/p/.config/hearts", "/home/p/.local/state/hearts"},
        {"", "", "/home/p/.config/hearts", "/home/p/.local/state/hearts"},
        {"conf", "./state", "/home/p/.config/hearts", "/home/p/.local/state/hearts"},
    };
    // The fallbacks are built from HOME, so it is fixed for the whole loop.
    EnvironmentVariable home("HOME", "/home/p");
    for (const Case& c : cases) {
        // Both variables are restored at the end of each round, before the next case sets its own.
        EnvironmentVariable config("XDG_CONFIG_HOME", c.config);
        EnvironmentVariable state("XDG_STATE_HOME", c.state);
        EXPECT_EQ(ConfigFolder(), c.expectedConfig) << c.config.value_or("(unset)");
        EXPECT_EQ(StateFolder(), c.expectedState) << c.state.value_or("(unset)");
    }
}

TEST(PlayerFolders, AreMadePrivateAndNeverThroughALink) {
    ScratchFolder scratch;
    std::string error;
    const std::string folder = scratch / "state/deep/hearts";
    ASSERT_TRUE(MakePrivateFolder(folder, error)) << error;
    struct stat info {};
    ASSERT_EQ(stat(folder.c_str(), &info), 0);
    // The mask drops the file type bits that st_mode also carries.
    EXPECT_EQ(info.st_mode & 0777, 0700u);
    ASSERT_EQ(stat((scratch / "state").c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0700u) << "missing parents are private too";

    // The link leads to a private folder that was just made, so being a link is the only reason
    // left to refuse it.
    fs::create_symlink(scratch / "state", scratch / "link");
    EXPECT_FALSE(MakePrivateFolder(scratch / "link", error));
    WriteFile(scratch / "file", "x");
    // A regular file stands where a parent folder is needed.
    EXPECT_FALSE(MakePrivateFolder(scratch / "file/hearts", error));
    EXPECT_FALSE(error.empty());
}

TEST(AtomicWrite, ReplacesTheWholeFileAndLeavesNoTemporary) {
    ScratchFolder scratch;
    std::string error;
    const std::string path = scratch / "match";
    ASSERT_TRUE(WriteFileAtomically(path, "old\n", error)) << error;
    ASSERT_TRUE(WriteFileAtomically(path, "new and longer\n", error)) << error;
    EXPECT_EQ(ReadFile(path), "new and longer\n");
    // ListTree shows dot files too, so a temporary left by either write would appear here.
    EXPECT_EQ(ListTree(scratch.Path()), std::vector<std::string>{"match"});
    struct stat info {};
    ASSERT_EQ(stat(path.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);
}

TEST(AtomicWrite, AFolderThatCannotTakeItLeavesTheOldFile) {
    ScratchFolder scratch;
    std::string error;
    const std::string path = scratch / "match";
    WriteFile(path, "old\n");
    // The name is taken by a folder: the rename fails and nothing else changes.
    fs::create_directory(scratch / "statistics");
    // The file inside shows that the failed write did not empty or replace the folder.
    WriteFile(scratch / "statistics/inside", "x");
    EXPECT_FALSE(WriteFileAtomically(scratch / "statistics", "new\n", error));
    EXPECT_FALSE(error.empty());
    // The parent folder is missing; the listing below shows that the write does not make it.
    EXPECT_FALSE(WriteFileAtomically(scratch / "gone/match", "new\n", error));
    EXPECT_EQ(ReadFile(path), "old\n");
    EXPECT_EQ(ListTree(scratch.Path()),
              (std::vector<std::string>{"match", "statistics", "statistics/inside"}));
}

TEST(AtomicWrite, StrayTemporariesOfGoneWritersAreRemovedAndLiveOnesKept) {
    ScratchFolder scratch;
    const pid_t child = fork();
    // _exit skips destructors and exit handlers; a plain exit from the test body would let the
    // child run clean-up that belongs to the parent.
    if (child == 0) _exit(0);
    int status = 0;
    // Until it is waited for, the dead child stays a zombie and its pid still counts as existing.
    waitpid(child, &status, 0);
    // A mark made as the dead child's would be: its pid with a start time that no process has.
    std::string mine = OwnerMark();
    // The mark's fields are parted by dots. This one takes the child's pid, a start time of 1 and
    // the last field of our own mark, so it differs from a live mark only in the process it names.
    const std::string gone = std::to_string(child) + ".1." + mine.substr(mine.rfind('.') + 1);
    WriteFile(scratch / (".match.tmp-" + gone + "-abcdef"), "half");
    WriteFile(scratch / (".match.tmp-" + mine + "-abcdef"), "being written");
    WriteFile(scratch / "match", "kept");
    // Only the file of the gone writer may go: our own process is alive, so its half-written file
    // has to stay, as does the finished file.
    RemoveStrayTemporaries(scratch.Path());
    EXPECT_EQ(ListTree(scratch.Path()),
              (std::vector<std::string>{".match.tmp-" + mine + "-abcdef", "match"}));
}

TEST(CarefulRead, RefusesAnythingButASmallRegularFile) {
    struct Case {
        const char* name;
        std::function<void(const std::string&)> make;
        const char* why;
    };
    // The link's target is a valid small file, so only the link itself can be the reason. The
    // large file is a single byte over LargestPlayerFile, right at the limit.
    const Case cases[] = {
        {"symbolic link",
         [](const std::string& p) {
             WriteFile(p + ".target", "hearts-match 1\n");
             fs::create_symlink(p + ".target", p);
         },
         "it is a symbolic link"},
        {"named pipe", [](const std::string& p) { ASSERT_EQ(mkfifo(p.c_str(), 0600), 0); },
         "it is a named pipe"},
        {"folder", [](const std::string& p) { fs::create_directory(p); }, "it is a folder"},
        {"too large",
         [](const std::string& p) { WriteFile(p, std::string(LargestPlayerFile + 1, 'x')); },
         "it is larger than 64 KB"},
    };
    for (const Case& c : cases) {
        ScratchFolder scratch;
        const std::string path = scratch / "match";
        c.make(path);
        // The old content shows that a refusal clears the text, so a caller cannot take it for the
        // file's.
        std::string text = "stale", why;
        // A reader that simply opened the named pipe would wait for a writer and hang the test
        // here.
        EXPECT_EQ(ReadPlayerFile(path, text, why), ReadOutcome::Refused) << c.name;
        EXPECT_EQ(why, c.why) << c.name;
        EXPECT_TRUE(text.empty()) << c.name;
        // Moved aside, whatever it is, and the name is free for a new file.
        EXPECT_TRUE(MoveAside(path)) << c.name;
        // symlink_status looks at the name itself. A plain exists would follow the link and report
        // on its target instead.
        EXPECT_FALSE(fs::exists(fs::symlink_status(path))) << c.name;
        EXPECT_TRUE(fs::exists(fs::symlink_status(path + ".bad"))) << c.name;
    }
}

TEST(CarefulRead, RefusesAFileItMayNotRead) {
    // Root passes the permission check whatever the mode bits say, so the file would be read and
    // the test would fail.
    if (geteuid() == 0) GTEST_SKIP() << "root reads every file";
    ScratchFolder scratch;
    const std::string path = scratch / "match";
    WriteFile(path, "hearts-match 1\n");
    chmod(path.c_str(), 0);
    std::string text, why;
    EXPECT_EQ(ReadPlayerFile(path, text, why), ReadOutcome::Refused);
    EXPECT_EQ(why, "Permission denied");
}

TEST(CarefulRead, ReadsAFileAndTellsAMissingOneApart) {
    ScratchFolder scratch;
    std::string text, why;
    // A file that is not there has its own outcome, so a first start can be told from a file that
    // was refused.
    EXPECT_EQ(ReadPlayerFile(scratch / "match", text, why), ReadOutcome::Missing);
    WriteFile(scratch / "match", "hearts-match 1\nend\n");
    EXPECT_EQ(ReadPlayerFile(scratch / "match", text, why), ReadOutcome::Read);
    EXPECT_EQ(text, "hearts-match 1\nend\n");
}

TEST(MoveAside, ReplacesAnOlderBadFileOrFolder) {
    ScratchFolder scratch;
    const std::string path = scratch / "match";
    // The order matters: the first round leaves a ".bad" file behind, which the second removes to
    // put a folder in its place.
    for (const bool olderIsFolder : {false, true}) {
        if (olderIsFolder) {
            fs::remove(path + ".bad");
            fs::create_directory(path + ".bad");
            // rename cannot put a file over a folder, and a folder with something in it cannot be
            // removed by a simple rmdir, so this is the hardest case to clear.
            WriteFile(path + ".bad/inside", "x");
        } else {
            WriteFile(path + ".bad", "older");
        }
        WriteFile(path, "newer");
        ASSERT_TRUE(MoveAside(path));
        EXPECT_EQ(ReadFile(path + ".bad"), "newer");
        EXPECT_FALSE(fs::exists(path));
    }
}

} // namespace
