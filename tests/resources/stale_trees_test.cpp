// Trees of starts that were killed are removed by the next start; nothing else ever is.

#include "tree_fixture.h"

#include "resources/app_paths.h"
#include "resources/resource_tree.h"
#include "resources/stale_trees.h"
#include "support/own_mounts.h"

#include <csignal>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

using Tree = std::vector<std::string>;

// The mark of a process that has ended: a child's, waited for.
std::string MarkOfAnEndedProcess() {
    // The child works out its own mark and sends it through the pipe, since a mark describes the
    // process that asks for it. An empty result means that the pipe, the fork or the write failed,
    // so callers must check for it before they build names from it.
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0) return "";
    const pid_t child = fork();
    if (child == 0) {
        const std::string mark = OwnerMark();
        (void)!write(pipeEnds[1], mark.data(), mark.size());
        _exit(0);
    }
    // The parent's copy of the write end has to go before the read. Otherwise a child that died
    // without writing would leave the read waiting for ever instead of giving end of file.
    close(pipeEnds[1]);
    char text[128] = {};
    const ssize_t got = read(pipeEnds[0], text, sizeof text - 1);
    close(pipeEnds[0]);
    // Until it is waited for, an ended child still holds its process id as a zombie. Reaping it
    // here makes the mark that of a process that is really gone.
    waitpid(child, nullptr, 0);
    return got > 0 ? std::string(text, static_cast<std::size_t>(got)) : "";
}

class StaleTreesTest : public ResourceTreeTest {
  protected:
    void SetUp() override {
        ResourceTreeTest::SetUp();
        WriteArchive(BuildPak(GameLikeEntries()));
    }
    // A folder as an earlier start would have left it, with a file in it.
    fs::path LeftTree(const std::string& name) {
        // The file lies two folders down, so removing the tree takes a recursive delete. Tests
        // look for this file and not just the folder, which also catches a tree that was kept but
        // emptied.
        const fs::path tree = temp.Path() / name;
        fs::create_directories(tree / "res/Sounds");
        WriteFile(tree / "res/Sounds/CARD_FLIP.WAV", "flip");
        return tree;
    }
};

TEST_F(StaleTreesTest, MarksNameTheirOwnerUntilItEnds) {
    const std::string mine = OwnerMark();
    EXPECT_EQ(OwnerMarkOfTree("hearts-" + mine + "-a1B2c3"), mine);
    EXPECT_FALSE(OwnerIsGone(mine));
    const std::string ended = MarkOfAnEndedProcess();
    ASSERT_FALSE(ended.empty());
    EXPECT_TRUE(OwnerIsGone(ended));

    // A mark has three parts split by dots, so 12.34.56 gives "12" as the process id here and "56"
    // as the pid namespace below. The start time is the part between them.
    const std::string pid = mine.substr(0, mine.find('.'));
    const std::string space = mine.substr(mine.rfind('.') + 1);
    // Marks that cannot be judged must count as not gone, because a wrong "gone" would delete a
    // tree still in use. The first case also has a false start time, so only its foreign namespace
    // keeps it from being reported as gone.
    const struct {
        std::string Mark;
        const char* Why;
    } neverGone[] = {
        {pid + ".1." + space + "9", "another pid namespace"},
        {"", "no mark"},
        {pid + "..", "no start time"},
        {"x.1." + space, "no process id"},
    };
    for (const auto& c : neverGone)
        EXPECT_FALSE(OwnerIsGone(c.Mark)) << c.Why;
    // The process id is alive, being this test's own, but it did not start at 1. The id has been
    // reused, and the owner that the mark names has ended.
    EXPECT_TRUE(OwnerIsGone(pid + ".1." + space)) << "this id with another start time";
    for (const char* notATree : {"hearts-abcdef", "hearts-test-", "other-1.2.3-abcdef"})
        EXPECT_EQ(OwnerMarkOfTree(notATree), "") << notATree;
}

// Killed outright, a start leaves its tree; the next start removes it and makes its own.
TEST_F(StaleTreesTest, TheNextStartRemovesTheTreeOfAKilledStart) {
    const pid_t child = fork();
    if (child == 0) {
        std::string error;
        // SIGKILL gives the child no chance to clean up, so its tree stays. Exit code 3 is reached
        // only when unpacking failed, and the WIFSIGNALED check then stops the test.
        if (UnpackResources(FakeConverter, error)) kill(getpid(), SIGKILL);
        _exit(3);
    }
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the child could not unpack";
    // Without a tree left here, the last check would pass with nothing having been removed.
    ASSERT_EQ(LeftInTemp().empty(), false);

    std::string error;
    ASSERT_TRUE(UnpackResources(FakeConverter, error)) << error;
    // This takes away the tree of the present run, so whatever is still listed afterwards was left
    // by the killed child.
    DeleteResourceTree();
    EXPECT_EQ(LeftInTemp(), Tree{});
}

TEST_F(StaleTreesTest, OnlyThisUsersTreesOfEndedOwnersAreRemoved) {
    const std::string ended = MarkOfAnEndedProcess();
    const std::string mine = OwnerMark();
    const std::string space = mine.substr(mine.rfind('.') + 1);
    const fs::path stale = LeftTree("hearts-" + ended + "-Ab12Cd");
    const fs::path live = LeftTree("hearts-" + mine + "-Ef34Gh");
    // The added digit names another pid namespace, where this process cannot tell whether an owner
    // is alive.
    const fs::path foreign = LeftTree("hearts-1.1." + space + "1-Ij56Kl");
    const fs::path unmarked = LeftTree("hearts-Mn78Op");
    // A link named like a stale tree, pointing at a folder that must survive.
    const fs::path precious = LeftTree("precious");
    // A sweep that followed the link would delete the contents of the precious folder, and one
    // that removed the link itself is caught by the is_symlink check below.
    fs::create_directory_symlink(precious, temp.Path() / ("hearts-" + ended + "-Qr90St"));
    WriteFile(temp.Path() / ("hearts-" + ended + "-Uv12Wx"), "a file, not a tree");
    std::vector<fs::path> kept = {live, foreign, unmarked, precious};
    // Only root can give a folder away, so the case of another user's tree is left out for other
    // users. Its mark is that of an ended owner, which leaves the folder's owner as the one reason
    // to keep it.
    if (geteuid() == 0) {
        const fs::path others = LeftTree("hearts-" + ended + "-Yz34Ab");
        ASSERT_EQ(chown(others.c_str(), 65534, 65534), 0);
        kept.push_back(others);
    }

    RemoveStaleTrees(temp.Path().string());
    EXPECT_FALSE(fs::exists(stale));
    for (const fs::path& folder : kept)
        EXPECT_TRUE(fs::exists(folder / "res/Sounds/CARD_FLIP.WAV")) << folder;
    EXPECT_TRUE(fs::is_symlink(temp.Path() / ("hearts-" + ended + "-Qr90St")));
    EXPECT_TRUE(fs::is_regular_file(temp.Path() / ("hearts-" + ended + "-Uv12Wx")));
}

// A stale tree can hold a mount (a bind mount made inside it, a disk mounted there) or be one;
// the sweep removes the tree's own files and never what another file system holds.
TEST_F(StaleTreesTest, TheSweepNeverEntersAMount) {
    const std::string ended = MarkOfAnEndedProcess();
    const fs::path precious = LeftTree("precious");
    const fs::path holding = LeftTree("hearts-" + ended + "-Mo12Un");
    fs::create_directories(holding / "res/Bitmaps");
    const fs::path mounted = temp.Path() / ("hearts-" + ended + "-Tm34Fs");
    fs::create_directories(mounted);
    // The function's outcome comes back as text: an empty string when all went well, otherwise
    // what went wrong. No value at all means that it could not be run with mounts of its own.
    const std::optional<std::string> failure = RunWithOwnMounts([&]() -> std::string {
        if (std::string why = BindMount(precious.string(), (holding / "res/Bitmaps").string());
            !why.empty())
            return why;
        if (std::string why = MountTmpfs(mounted.string(), 1 << 20); !why.empty()) return why;
        WriteFile(mounted / "on-tmpfs", "kept");
        RemoveStaleTrees(temp.Path().string());
        std::string wrong;
        // This shows that the sweep did work on the tree. A sweep that skipped it altogether would
        // pass the two checks that follow.
        if (fs::exists(holding / "res/Sounds")) wrong += " the tree's own files stayed;";
        if (!fs::exists(holding / "res/Bitmaps/res/Sounds/CARD_FLIP.WAV"))
            wrong += " the bind-mounted folder was emptied;";
        if (!fs::exists(mounted / "on-tmpfs")) wrong += " the tree that is a mount was emptied;";
        return wrong;
    });
    if (!failure) GTEST_SKIP() << "no mount namespace can be had here, so nothing can be mounted";
    EXPECT_EQ(*failure, "");
    // The check inside looked at the file through the bind mount, and this one looks at the source
    // folder itself.
    EXPECT_TRUE(fs::exists(precious / "res/Sounds/CARD_FLIP.WAV"));
}

} // namespace
