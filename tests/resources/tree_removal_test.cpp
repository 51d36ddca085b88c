// The tree removed on a thread of its own while the start-up goes on: gone once the removal is
// finished, and, when the thread runs out of memory, said so where it is finished, the tree left
// for the removal at the exit. Run under ThreadSanitizer by scripts/test.

#include "tree_fixture.h"

#include "resources/app_paths.h"
#include "resources/resource_tree.h"

#include <new>

namespace {

namespace fs = std::filesystem;

// The disk's writer, but its first removal runs out of memory.
bool RemovalFails = false;
std::string RemoveOrRunOut(const std::string& root) {
    if (RemovalFails) {
        RemovalFails = false;
        throw std::bad_alloc();
    }
    return DiskTreeWriter.RemoveTree(root);
}
TreeWriter RunningOutWriter() {
    TreeWriter writer = DiskTreeWriter;
    writer.RemoveTree = RemoveOrRunOut;
    return writer;
}

using TreeRemoval = ResourceTreeTest;

TEST_F(TreeRemoval, BegunOnItsThreadTheTreeIsGoneOnceTheRemovalIsFinished) {
    WriteArchive(BuildPak(GameLikeEntries()));
    for (const bool finished : {true, false}) {
        SCOPED_TRACE(finished ? "finished" : "deleted at the exit");
        std::string error;
        ASSERT_TRUE(UnpackResources(FakeConverter, error)) << error;
        const std::string root = ResourceRoot;
        BeginDeletingResourceTree();
        BeginDeletingResourceTree(); // asked twice: one removal
        // Still this run's tree until the removal is finished.
        EXPECT_EQ(ResourceRoot, root);
        if (finished)
            FinishDeletingResourceTree();
        else
            DeleteResourceTree();
        EXPECT_EQ(ResourceRoot, "");
        EXPECT_FALSE(fs::exists(root));
        EXPECT_EQ(LeftInTemp(), std::vector<std::string>{});
    }
}

TEST_F(TreeRemoval, AThreadThatRunsOutOfMemoryIsReportedWhereTheRemovalIsFinished) {
    WriteArchive(BuildPak(GameLikeEntries()));
    const TreeWriter writer = RunningOutWriter();
    std::string error;
    ASSERT_TRUE(UnpackResources(FakeConverter, error, writer)) << error;
    const std::string root = ResourceRoot;
    RemovalFails = true;
    BeginDeletingResourceTree();
    EXPECT_THROW(FinishDeletingResourceTree(), std::bad_alloc);
    EXPECT_EQ(ResourceRoot, root);
    EXPECT_TRUE(fs::exists(root + "/res/Sounds/CARD_FLIP.WAV"));
    // The exit's removal takes what is left.
    DeleteResourceTree();
    EXPECT_EQ(ResourceRoot, "");
    EXPECT_EQ(LeftInTemp(), std::vector<std::string>{});
}

} // namespace
