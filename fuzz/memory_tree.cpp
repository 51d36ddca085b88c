/*
 * Unpacks archives into memory instead of onto a disk. The functions behind the two tables at the
 * end share the one tree of TheMemoryTree, so Convert finds by path what WriteEntry stored. A root
 * must be made first, since CanMake refuses a name whose folder is not in the tree.
 */
#include "fuzz/memory_tree.h"

#include "resources/zeb_pak.h"

#include <cerrno>

namespace {

// "/a/b.wav" gives "/a"; a path without a slash gives "", which CanMake looks up like any folder.
std::string FolderOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? "" : path.substr(0, slash);
}

// A new name in a folder that exists, as mkdir and an exclusive open need.
bool CanMake(const std::string& path) {
    const MemoryTree& tree = TheMemoryTree();
    if (!tree.Folders.contains(FolderOf(path))) {
        errno = ENOENT;
        return false;
    }
    if (tree.Folders.contains(path) || tree.Files.contains(path)) {
        errno = EEXIST;
        return false;
    }
    return true;
}

void NoStaleTrees(const std::string&) {}

FreeSpace SpaceIn(const std::string&) {
    return TheMemoryTree().Space;
}

std::string MakeRoot(const std::string& parent) {
    // The number does not go back when a tree is removed, so a later root gets a new name.
    static unsigned made = 0;
    const std::string root = parent + "/hearts-memory-" + std::to_string(++made);
    TheMemoryTree().Folders.insert(root);
    return root;
}

bool MakeFolder(const std::string& path) {
    if (!CanMake(path)) return false;
    TheMemoryTree().Folders.insert(path);
    return true;
}

bool WriteEntry(zebPAK& pak, int32_t index, const std::string& path, std::string& why) {
    std::vector<unsigned char> bytes;
    // The name is tested first, so a refused one costs no reading.
    if (!CanMake(path) || !pak.ReadEntry(index, bytes)) {
        why = "Cannot copy entry " + std::to_string(index) + " to " + path;
        return false;
    }
    TheMemoryTree().Files.emplace(path, std::move(bytes));
    return true;
}

std::string RemoveTree(const std::string& root) {
    MemoryTree& tree = TheMemoryTree();
    const auto inside = [&](const std::string& path) {
        // The slash spares neighbours: removing "hearts-memory-1" must leave "hearts-memory-10"
        // alone.
        return path == root || path.starts_with(root + "/");
    };
    std::erase_if(tree.Files, [&](const auto& file) { return inside(file.first); });
    std::erase_if(tree.Folders, inside);
    return "";
}

int64_t BitmapSize(const std::vector<unsigned char>& jpeg) {
    // Nothing is decoded: a JPEG of 300 bytes counts as a bitmap of 3000, and an empty one gives
    // -1, which makes Convert fail.
    return jpeg.empty() ? -1 : 10 * static_cast<int64_t>(jpeg.size());
}

bool Convert(const std::string& jpegPath, const std::string& bmpPath) {
    MemoryTree& tree = TheMemoryTree();
    const auto jpeg = tree.Files.find(jpegPath);
    if (jpeg == tree.Files.end() || !CanMake(bmpPath)) return false;
    const int64_t size = BitmapSize(jpeg->second);
    if (size < 0) return false;
    // Filled to exactly the size BitmapSize gives, so the file agrees with the forecast.
    tree.Files.emplace(bmpPath, std::vector<unsigned char>(std::size_t(size), 'B'));
    return true;
}

} // namespace

MemoryTree& TheMemoryTree() {
    static MemoryTree tree;
    return tree;
}

// The functions are matched to the fields by position, so their order must follow TreeWriter's.
const TreeWriter MemoryTreeWriter = {NoStaleTrees, SpaceIn,    MakeRoot,
                                     MakeFolder,   WriteEntry, RemoveTree};
const PictureConverter MemoryConverter = {BitmapSize, Convert};
