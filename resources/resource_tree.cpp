#include "resources/resource_tree.h"

#include "resources/app_paths.h"
#include "resources/tree_cleanup.h"
#include "resources/zeb_pak.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <sys/stat.h>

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

// The table's background comes as a JPEG; the picture loader wants a bitmap of the same name.
bool IsBackgroundJpeg(const std::string& fileName) {
    return fileName == "Back_800x600.jpg" || fileName == "Back_1024x768.jpg";
}

std::string AsBitmapName(const std::string& jpegPath) {
    return jpegPath.substr(0, jpegPath.size() - 4) + ".bmp";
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

} // namespace

bool UnpackResources(PictureConverter convert, std::string& error) {
    DeleteResourceTree();
    Tree.Skipped.clear();
    static const bool exitHookSet = std::atexit(DeleteResourceTree) == 0;
    (void)exitHookSet;

    // The archive is read before anything is made, so a missing or broken one leaves nothing.
    zebPAK pak;
    if (!pak.OpenQ2Pak(AppDir + ArchiveName)) return FailUnpack(error, pak.LastError());
    std::vector<EntryTarget> targets;
    std::size_t files = 0;
    for (int32_t i = 0; i <= pak.NumEntrys(); ++i) {
        const std::string name = pak.EntryName(i);
        EntryTarget& target = targets.emplace_back(MapEntryName(name));
        if (target.Skip != SkipReason::None)
            Tree.Skipped.push_back({i, name, target.Skip});
        else
            files += IsBackgroundJpeg(target.FileName) ? 2 : 1;
    }

    BeginTreeCleanup(2 + ResourceFolders.size() + files);
    const std::string parent = TempParent();
    Tree.Root = MakeListedTempFolder(parent);
    if (Tree.Root.empty())
        return FailUnpack(error,
                          "No folder can be made in " + parent + ": " + std::strerror(errno));
    if (!MakeListedFolder(Tree.Root + "/" + ResourceTopFolder))
        return FailUnpack(error, "Cannot make " + Tree.Root + "/" + ResourceTopFolder);
    for (const ResourceFolder& folder : ResourceFolders)
        if (!MakeListedFolder(Tree.Root + "/" + folder.Folder))
            return FailUnpack(error, "Cannot make " + Tree.Root + "/" + folder.Folder);

    for (int32_t i = 0; i <= pak.NumEntrys(); ++i) {
        const EntryTarget& target = targets[static_cast<std::size_t>(i)];
        if (target.Skip != SkipReason::None) continue;
        const std::string path = Tree.Root + "/" + target.Folder + "/" + target.FileName;
        ListTreePath(path, false);
        if (!pak.SaveFileFromPAK(i, path)) return FailUnpack(error, pak.LastError());
        if (!IsBackgroundJpeg(target.FileName)) continue;
        const std::string bitmap = AsBitmapName(path);
        ListTreePath(bitmap, false);
        if (!convert(path, bitmap))
            return FailUnpack(error, "Cannot convert " + path + " to a bitmap");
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

const std::vector<SkippedEntry>& SkippedEntries() {
    return Tree.Skipped;
}
