#include "resources/resource_tree.h"

#include "resources/app_paths.h"
#include "resources/stale_trees.h"
#include "resources/tree_cleanup.h"
#include "resources/unpack_budget.h"
#include "resources/zeb_pak.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <filesystem>
#include <iostream>
#include <set>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <system_error>
#include <thread>

std::string ArchiveName = "res044.pak";

namespace {

struct ResourceTreeState {
    std::string Root; // this run's private folder, without the trailing '/'; "" while none
    const TreeWriter* Writer = &DiskTreeWriter; // what made the tree, and removes it
    std::vector<SkippedEntry> Skipped;
    UnpackFootprint Footprint;
    // The removal begun on a thread of its own: its answer, or what it threw. Read once the
    // thread is joined.
    std::thread Removal;
    std::string RemovalProblem;
    std::exception_ptr RemovalFailure;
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

bool MakeListedFolder(const TreeWriter& writer, const std::string& path) {
    ListTreePath(path, true);
    return writer.MakeFolder(path);
}

std::string CannotMake(const std::string& path) {
    return "Cannot make " + path + ": " + std::strerror(errno);
}

// What an unprivileged writer may still put into `folder`; no limit when the file system does
// not say or cannot be written at all, so that making the folder reports the real fault.
FreeSpace DiskSpaceIn(const std::string& folder) {
    FreeSpace free;
    struct statvfs about {};
    if (statvfs(folder.c_str(), &about) != 0 || (about.f_flag & ST_RDONLY) != 0) return free;
    free.Bytes = static_cast<int64_t>(about.f_bavail) * static_cast<int64_t>(about.f_frsize);
    if (about.f_frsize > 0) free.BlockSize = static_cast<int64_t>(about.f_frsize);
    // A file system without a count of its files (f_files 0) has no such limit.
    if (about.f_files > 0) free.Nodes = static_cast<int64_t>(about.f_favail);
    return free;
}

bool DiskMakeFolder(const std::string& path) {
    return mkdir(path.c_str(), 0700) == 0;
}

bool DiskWriteEntry(zebPAK& pak, int32_t index, const std::string& path, std::string& why) {
    if (pak.SaveFileFromPAK(index, path)) return true;
    why = pak.LastError();
    return false;
}

std::string DiskRemoveTree(const std::string& root) {
    std::error_code ec;
    std::filesystem::remove_all(root, ec);
    return ec ? ec.message() : "";
}

// A background's size is read from the start of its JPEG, which is all that is read of it before
// the unpacking: the markers before the first scan are a few kilobytes (a real archive's whole
// background is some 150 KB), and a JPEG whose first scan lies further in is refused.
constexpr std::size_t BackgroundHeaderLimit = std::size_t{4} << 20;

std::string CannotConvert(const zebPAK& pak, int32_t index, const std::string& archive) {
    return "Cannot convert the background " + TrimmedEntryName(pak.EntryName(index)) + " of " +
           archive + " to a bitmap: the picture is damaged or too large";
}

} // namespace

const TreeWriter DiskTreeWriter = {RemoveStaleTrees, DiskSpaceIn,    MakeListedTempFolder,
                                   DiskMakeFolder,   DiskWriteEntry, DiskRemoveTree};

bool UnpackResources(const PictureConverter& convert, std::string& error,
                     const TreeWriter& writer) {
    DeleteResourceTree();
    Tree.Skipped.clear();
    Tree.Footprint = {};
    Tree.Writer = &writer;
    // The tree's one removal at the end, whichever way the process ends: the shutdown's exit after
    // its box, the toolkit's own exit when the X server goes, or main's return.
    static const bool exitHookSet = std::atexit(DeleteResourceTree) == 0;
    (void)exitHookSet;
    const std::string parent = TempParent();
    writer.RemoveStaleTrees(parent);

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
    // Everything is counted as the file system will: each file in whole blocks, the bitmaps at
    // the size their JPEG's header gives.
    const FreeSpace free = writer.SpaceIn(parent);
    UnpackFootprint& need = Tree.Footprint;
    CountFolder(need, free.BlockSize); // the private folder
    CountFolder(need, free.BlockSize); // its "res"
    for (std::size_t i = 0; i < ResourceFolders.size(); ++i)
        CountFolder(need, free.BlockSize);
    std::vector<bool> written(targets.size(), false);
    std::set<std::string> paths;
    std::size_t files = 0;
    std::vector<unsigned char> jpeg;
    for (std::size_t i = targets.size(); i-- > 0;) {
        const EntryTarget& target = targets[i];
        if (target.Skip != SkipReason::None) continue;
        const std::string path = target.Folder + "/" + target.FileName;
        const bool background = IsBackgroundJpeg(target.FileName);
        if (paths.contains(path) || (background && paths.contains(BackgroundBitmapName(path))))
            continue;
        paths.insert(path);
        written[i] = true;
        ++files;
        const auto index = static_cast<int32_t>(i);
        CountFile(need, pak.EntrySize(index), free.BlockSize);
        if (!background) continue;
        paths.insert(BackgroundBitmapName(path));
        ++files;
        if (!pak.ReadEntry(index, jpeg, BackgroundHeaderLimit))
            return FailUnpack(error, "Cannot read the background " +
                                         TrimmedEntryName(pak.EntryName(index)) + " of " + archive +
                                         ".");
        const int64_t bitmap = convert.BitmapSize(jpeg);
        if (bitmap < 0) return FailUnpack(error, CannotConvert(pak, index, archive));
        CountFile(need, bitmap, free.BlockSize);
    }
    if (const std::string problem = UnpackSizeProblem(need, pak.ArchiveSize(), free, parent);
        !problem.empty())
        return FailUnpack(error, problem);

    BeginTreeCleanup(2 + ResourceFolders.size() + files);
    Tree.Root = writer.MakeRoot(parent);
    if (Tree.Root.empty())
        return FailUnpack(error,
                          "No folder can be made in " + parent + ": " + std::strerror(errno));
    if (!MakeListedFolder(writer, Tree.Root + "/" + ResourceTopFolder))
        return FailUnpack(error, CannotMake(Tree.Root + "/" + ResourceTopFolder));
    for (const ResourceFolder& folder : ResourceFolders)
        if (!MakeListedFolder(writer, Tree.Root + "/" + folder.Folder))
            return FailUnpack(error, CannotMake(Tree.Root + "/" + folder.Folder));

    for (int32_t i = 0; i <= pak.NumEntrys(); ++i) {
        if (!written[static_cast<std::size_t>(i)]) continue;
        const EntryTarget& target = targets[static_cast<std::size_t>(i)];
        const std::string path = Tree.Root + "/" + target.Folder + "/" + target.FileName;
        ListTreePath(path, false);
        std::string why;
        if (!writer.WriteEntry(pak, i, path, why)) return FailUnpack(error, why);
        if (!IsBackgroundJpeg(target.FileName)) continue;
        const std::string bitmap = BackgroundBitmapName(path);
        ListTreePath(bitmap, false);
        if (!convert.Convert(path, bitmap))
            return FailUnpack(error, CannotConvert(pak, i, archive) + ", or the disk is full.");
    }
    ResourceRoot = Tree.Root + "/";
    error.clear();
    return true;
}

void BeginDeletingResourceTree() {
    if (Tree.Root.empty() || Tree.Removal.joinable()) return;
    Tree.RemovalProblem.clear();
    Tree.RemovalFailure = nullptr;
    // The thread starts with the signals its maker holds off: the handler that removes the tree
    // stays with the thread that made it.
    const CleanupSignalsHeld held;
    try {
        Tree.Removal = std::thread([root = Tree.Root, writer = Tree.Writer] {
            try {
                Tree.RemovalProblem = writer->RemoveTree(root);
            } catch (...) {
                Tree.RemovalFailure = std::current_exception();
            }
        });
    } catch (const std::system_error&) {
        // No thread to be had: the tree is removed when its removal is finished.
    }
}

namespace {

// Waits for a removal begun on its thread. True when the thread finished it (its answer in
// RemovalProblem); false when none ran, or it threw: then `failure` holds what it threw.
bool JoinRemoval(std::exception_ptr& failure) {
    if (!Tree.Removal.joinable()) return false;
    Tree.Removal.join();
    failure = Tree.RemovalFailure;
    Tree.RemovalFailure = nullptr;
    return failure == nullptr;
}

void EndTree(bool removed) {
    if (!Tree.Root.empty()) {
        // Nobody is left to tell at this point but the terminal.
        const std::string why = removed ? Tree.RemovalProblem : Tree.Writer->RemoveTree(Tree.Root);
        if (!why.empty()) std::cerr << "hearts: cannot remove " << Tree.Root << ": " << why << '\n';
        Tree.Root.clear();
        ResourceRoot.clear();
    }
    EndTreeCleanup();
}

} // namespace

void FinishDeletingResourceTree() {
    std::exception_ptr failure;
    const bool removed = JoinRemoval(failure);
    // The tree stays for the removal at the exit.
    if (failure != nullptr) std::rethrow_exception(failure);
    EndTree(removed);
}

void DeleteResourceTree() {
    std::exception_ptr failure;
    // What the thread did not finish is removed here.
    EndTree(JoinRemoval(failure));
}

std::string ArchiveNameOfFile(const std::string& path) {
    if (ResourceRoot.empty() || !path.starts_with(ResourceRoot)) return path;
    const std::string entry = EntryNameOfTreeFile(path.substr(ResourceRoot.size()));
    return entry.empty() ? path : entry + " in " + AppDir + ArchiveName;
}

const std::vector<SkippedEntry>& SkippedEntries() {
    return Tree.Skipped;
}

const UnpackFootprint& UnpackedFootprint() {
    return Tree.Footprint;
}
