// Feeds arbitrary bytes to the archive reader and to the unpacking as if they were res044.pak.
// The archive is a file in memory (memfd) and the tree is made in memory (fuzz/memory_tree.h),
// so a run costs a few dozen system calls rather than a thousand. Besides crashes, sanitizer
// reports and leaks, a finding is any broken promise of the reader (an entry outside the file, a
// read or a copy of the wrong size, a bad index that does not throw) or of the unpacking (a file
// outside its folder of the tree, a tree that outgrows what was counted or the room there is,
// anything left behind).

#include "fuzz/memory_tree.h"
#include "resources/app_paths.h"
#include "resources/zeb_pak.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <sys/mman.h>
#include <system_error>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

// libFuzzer ends the process without running exit hooks, so this folder stays: scripts/test
// points $TMPDIR at a folder of its own for the run and removes it afterwards.
struct FuzzFiles {
    int Archive = -1;  // the input, as a file in memory
    fs::path Copy;     // where SaveFileFromPAK would write, in a private folder in $TMPDIR
    std::string Trees; // $TMPDIR, under which the trees are made in memory
};

const FuzzFiles& Files() {
    static const FuzzFiles files = [] {
        FuzzFiles made;
        made.Archive = memfd_create("res044.pak", MFD_CLOEXEC);
        std::string folder = (fs::temp_directory_path() / "pak-fuzz-XXXXXX").string();
        if (made.Archive < 0 || mkdtemp(folder.data()) == nullptr) std::abort();
        made.Copy = fs::path(folder) / "copy";
        made.Trees = fs::temp_directory_path().string();
        // The reader opens the archive by name: the memory file's own name under /proc.
        AppDir = "/proc/self/fd/";
        ArchiveName = std::to_string(made.Archive);
        return made;
    }();
    return files;
}

void Require(bool promise, const char* what) {
    if (promise) return;
    std::fprintf(stderr, "broken promise: %s\n", what);
    std::abort();
}

void ExerciseReader(const std::string& archive, std::size_t archiveSize) {
    zebPAK pak;
    if (!pak.OpenQ2Pak(archive)) {
        Require(!pak.LastError().empty() && pak.FileLoaded().empty(), "a refusal says why");
        return;
    }
    Require(pak.FileLoaded() == archive, "FileLoaded names the archive");
    std::vector<unsigned char> bytes;
    for (int32_t i = 0; i <= pak.NumEntrys(); ++i) {
        Require(pak.EntryName(i).size() == 56, "names keep their padding");
        const int64_t offset = pak.EntryOffset(i);
        const int64_t size = pak.EntrySize(i);
        Require(offset >= 0 && size >= 0 && offset + size <= int64_t(archiveSize),
                "entries lie inside the archive");
        Require(pak.ReadEntry(i, bytes) && bytes.size() == std::size_t(size),
                "an entry inside the archive reads whole");
    }
    // Copies to real files are left to the tests (tests/resources/zeb_pak_save_test.cpp): the
    // bytes copied are the bytes read, and a file costs more than all the rest of a run.
    const std::string copy = Files().Copy.string();
    for (int32_t bad : {int32_t{-1}, pak.NumEntrys() + 1}) {
        bool threw = false;
        try {
            (void)pak.EntryName(bad);
        } catch (const std::out_of_range&) {
            threw = true;
        }
        Require(threw, "a bad index throws");
        Require(!pak.SaveFileFromPAK(bad, copy), "a bad index cannot be copied");
        Require(!pak.ReadEntry(bad, bytes), "a bad index cannot be read");
    }
}

bool InAFolderOfTheTree(const std::string& relative) {
    for (const ResourceFolder& folder : ResourceFolders)
        if (relative.starts_with(std::string(folder.Folder) + "/") &&
            relative.find('/', std::string(folder.Folder).size() + 1) == std::string::npos)
            return true;
    return false;
}

void ExerciseUnpacking() {
    const MemoryTree& tree = TheMemoryTree();
    std::string error;
    if (UnpackResources(MemoryConverter, error, MemoryTreeWriter)) {
        Require(ResourceRoot.starts_with(Files().Trees + "/"), "the tree is in $TMPDIR");
        const UnpackFootprint& counted = UnpackedFootprint();
        int64_t bytes = 0;
        for (const auto& [path, file] : tree.Files) {
            Require(path.starts_with(ResourceRoot) &&
                        InAFolderOfTheTree(path.substr(ResourceRoot.size())),
                    "every file is in a folder of the tree");
            bytes += int64_t(file.size());
        }
        Require(bytes == counted.Bytes, "the tree holds what was counted");
        Require(counted.DiskBytes <= tree.Space.Bytes &&
                    counted.Nodes == int64_t(tree.Files.size() + tree.Folders.size()) &&
                    counted.Nodes <= tree.Space.Nodes,
                "the tree fits the room there was");
    } else {
        Require(!error.empty() && ResourceRoot.empty(), "a failure says why and keeps no root");
    }
    DeleteResourceTree();
    Require(tree.Files.empty() && tree.Folders.empty(), "nothing is left behind");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    const FuzzFiles& files = Files();
    if (ftruncate(files.Archive, 0) != 0 ||
        pwrite(files.Archive, data, size, 0) != static_cast<ssize_t>(size))
        std::abort();
    ExerciseReader(AppDir + ArchiveName, size);
    ExerciseUnpacking();
    return 0;
}
