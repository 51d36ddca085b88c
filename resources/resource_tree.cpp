#include "resources/resource_tree.h"

#include "resources/app_paths.h"
#include "resources/stale_trees.h"
#include "resources/tree_cleanup.h"
#include "resources/unpack_budget.h"
#include "resources/zeb_pak.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <limits>
#include <set>
#include <sys/stat.h>
#include <sys/statvfs.h>

std::string ArchiveName = "res044.pak";

namespace {

struct ResourceTreeState {
    std::string Root; // this run's private folder, without the trailing '/'; "" while none
    std::vector<SkippedEntry> Skipped;
};

ResourceTreeState Tree;

std::string TempParent() {
    const char* fromEnvironment = std::getenv("TMPDIR");
    std::string parent =
        fromEnvironment != nullptr && *fromEnvironment != '\0' ? fromEnvironment : "/tmp";
    while (parent.size() > 1 && parent.back() == '/')
        parent.pop_back();
    return parent;
}

bool FailUnpack(std::string& error, const std::string& why) {
    DeleteResourceTree();
    ResourceRoot.clear();
    error = "Cannot unpack the game's resources. " + why;
    return false;
}

bool MakeListedFolder(const std::string& path) {
    ListTreePath(path, true);
    return mkdir(path.c_str(), 0700) == 0;
}

std::string CannotMake(const std::string& path) {
    return "Cannot make " + path + ": " + std::strerror(errno);
}

// The bytes an unprivileged writer may still put into `folder`; the largest number when the
// file system does not say or cannot be written at all, so that making the folder reports the
// real fault.
int64_t FreeBytesIn(const std::string& folder) {
    struct statvfs about {};
    if (statvfs(folder.c_str(), &about) != 0 || (about.f_flag & ST_RDONLY) != 0)
        return std::numeric_limits<int64_t>::max();
    return static_cast<int64_t>(about.f_bavail) * static_cast<int64_t>(about.f_frsize);
}

int64_t FileSizeOf(const std::string& path) {
    std::error_code ec;
    const auto size = std::filesystem::file_size(path, ec);
    return ec ? -1 : static_cast<int64_t>(size);
}

} // namespace

bool UnpackResources(PictureConverter convert, std::string& error) {
    DeleteResourceTree();
    Tree.Skipped.clear();
    static const bool exitHookSet = std::atexit(DeleteResourceTree) == 0;
    (void)exitHookSet;
    const std::string parent = TempParent();
    RemoveStaleTrees(parent);

    // The archive is read before anything is made, so a missing or broken one leaves nothing.
    zebPAK pak;
    const std::string archive = AppDir + ArchiveName;
    if (!pak.OpenQ2Pak(archive)) return FailUnpack(error, pak.LastError());
    std::vector<EntryTarget> targets;
    for (int32_t i = 0; i <= pak.NumEntrys(); ++i) {
        const std::string name = pak.EntryName(i);
        EntryTarget& target = targets.emplace_back(MapEntryName(name));
        if (target.Skip != SkipReason::None) Tree.Skipped.push_back({i, name, target.Skip});
    }
    // A later entry for the same file replaces an earlier one, so only the last is written:
    // every file of the tree is made once, and new. A background's bitmap counts as its
    // entry's file too, so no entry is written over a converted bitmap, nor the other way round.
    std::vector<bool> written(targets.size(), false);
    std::set<std::string> paths;
    std::size_t files = 0;
    int64_t bytes = 0;
    for (std::size_t i = targets.size(); i-- > 0;) {
        const EntryTarget& target = targets[i];
        if (target.Skip != SkipReason::None) continue;
        const std::string path = target.Folder + "/" + target.FileName;
        const bool background = IsBackgroundJpeg(target.FileName);
        if (paths.contains(path) || (background && paths.contains(BackgroundBitmapName(path))))
            continue;
        paths.insert(path);
        if (background) paths.insert(BackgroundBitmapName(path));
        written[i] = true;
        files += background ? 2 : 1;
        bytes += pak.EntrySize(static_cast<int32_t>(i));
    }
    if (const std::string problem =
            UnpackSizeProblem(bytes, FileSizeOf(archive), FreeBytesIn(parent), parent);
        !problem.empty())
        return FailUnpack(error, problem);

    BeginTreeCleanup(2 + ResourceFolders.size() + files);
    Tree.Root = MakeListedTempFolder(parent);
    if (Tree.Root.empty())
        return FailUnpack(error,
                          "No folder can be made in " + parent + ": " + std::strerror(errno));
    if (!MakeListedFolder(Tree.Root + "/" + ResourceTopFolder))
        return FailUnpack(error, CannotMake(Tree.Root + "/" + ResourceTopFolder));
    for (const ResourceFolder& folder : ResourceFolders)
        if (!MakeListedFolder(Tree.Root + "/" + folder.Folder))
            return FailUnpack(error, CannotMake(Tree.Root + "/" + folder.Folder));

    for (int32_t i = 0; i <= pak.NumEntrys(); ++i) {
        if (!written[static_cast<std::size_t>(i)]) continue;
        const EntryTarget& target = targets[static_cast<std::size_t>(i)];
        const std::string path = Tree.Root + "/" + target.Folder + "/" + target.FileName;
        ListTreePath(path, false);
        if (!pak.SaveFileFromPAK(i, path)) return FailUnpack(error, pak.LastError());
        if (!IsBackgroundJpeg(target.FileName)) continue;
        const std::string bitmap = BackgroundBitmapName(path);
        ListTreePath(bitmap, false);
        if (!convert(path, bitmap))
            return FailUnpack(error, "Cannot convert the background " +
                                         TrimmedEntryName(pak.EntryName(i)) + " of " + archive +
                                         " to a bitmap: the picture is damaged or too large, or "
                                         "the disk is full.");
    }
    ResourceRoot = Tree.Root + "/";
    error.clear();
    return true;
}

void DeleteResourceTree() {
    if (!Tree.Root.empty()) {
        std::error_code ec;
        std::filesystem::remove_all(Tree.Root, ec);
        // Nobody is left to tell at this point but the terminal.
        if (ec) std::cerr << "hearts: cannot remove " << Tree.Root << ": " << ec.message() << '\n';
        Tree.Root.clear();
        ResourceRoot.clear();
    }
    EndTreeCleanup();
}

std::string ArchiveNameOfFile(const std::string& path) {
    if (ResourceRoot.empty() || !path.starts_with(ResourceRoot)) return path;
    const std::string entry = EntryNameOfTreeFile(path.substr(ResourceRoot.size()));
    return entry.empty() ? path : entry + " in " + AppDir + ArchiveName;
}

const std::vector<SkippedEntry>& SkippedEntries() {
    return Tree.Skipped;
}
