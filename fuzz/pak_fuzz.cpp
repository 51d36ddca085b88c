// Feeds arbitrary bytes to the archive reader and to the unpacking as if they were res044.pak.
// Besides crashes, sanitizer reports and leaks, a finding is any broken promise of the reader (an
// entry outside the file, a copy of the wrong size, a bad index that does not throw) and any file
// the unpacking leaves behind.

#include "resources/app_paths.h"
#include "resources/resource_tree.h"
#include "resources/zeb_pak.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <system_error>

namespace {

namespace fs = std::filesystem;

// libFuzzer ends the process without running exit hooks, so these folders stay: scripts/test
// points $TMPDIR at a folder of its own for the run and removes it afterwards.
struct FuzzFolders {
    fs::path Program; // holds res044.pak and the reader's copies
    fs::path Temp;    // $TMPDIR: the trees, and nothing else
};

fs::path MakeFolder(const char* pattern) {
    std::string path = (fs::temp_directory_path() / pattern).string();
    if (mkdtemp(path.data()) == nullptr) std::abort();
    return path;
}

const FuzzFolders& Folders() {
    static const FuzzFolders folders = [] {
        FuzzFolders made{MakeFolder("pak-fuzz-program-XXXXXX"), MakeFolder("pak-fuzz-tmp-XXXXXX")};
        setenv("TMPDIR", made.Temp.c_str(), 1);
        AppDir = made.Program.string() + "/";
        return made;
    }();
    return folders;
}

void Require(bool promise, const char* what) {
    if (promise) return;
    std::fprintf(stderr, "broken promise: %s\n", what);
    std::abort();
}

// Stands in for the picture decoder: an empty "JPEG" cannot be converted, which exercises the
// failure path of the unpacking.
bool StubConverter(const std::string& jpegPath, const std::string& bmpPath) {
    std::ofstream(bmpPath, std::ios::binary) << "BM";
    std::error_code ec;
    return fs::file_size(jpegPath, ec) > 0;
}

void ExerciseReader(const std::string& archive, std::size_t archiveSize) {
    zebPAK pak;
    if (!pak.OpenQ2Pak(archive)) {
        Require(!pak.LastError().empty() && pak.FileLoaded().empty(), "a refusal says why");
        return;
    }
    Require(pak.FileLoaded() == archive, "FileLoaded names the archive");
    const std::string copy = (Folders().Program / "copy").string();
    for (int32_t i = 0; i <= pak.NumEntrys(); ++i) {
        Require(pak.EntryName(i).size() == 56, "names keep their padding");
        const int64_t offset = pak.EntryOffset(i);
        const int64_t size = pak.EntrySize(i);
        Require(offset >= 0 && size >= 0 && offset + size <= int64_t(archiveSize),
                "entries lie inside the archive");
        Require(pak.SaveFileFromPAK(i, copy), "an entry inside the archive can be copied");
        Require(fs::file_size(copy) == std::uintmax_t(size), "the copy has the entry's size");
    }
    for (int32_t bad : {int32_t{-1}, pak.NumEntrys() + 1}) {
        bool threw = false;
        try {
            (void)pak.EntryName(bad);
        } catch (const std::out_of_range&) {
            threw = true;
        }
        Require(threw, "a bad index throws");
        Require(!pak.SaveFileFromPAK(bad, copy), "a bad index cannot be copied");
    }
}

void ExerciseUnpacking() {
    std::string error;
    if (UnpackResources(StubConverter, error))
        Require(ResourceRoot.starts_with(Folders().Temp.string() + "/"), "the tree is in $TMPDIR");
    else
        Require(!error.empty() && ResourceRoot.empty(), "a failure says why and keeps no root");
    DeleteResourceTree();
    Require(fs::is_empty(Folders().Temp), "nothing is left behind");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    const std::string archive = (Folders().Program / "res044.pak").string();
    {
        std::ofstream out(archive, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    ExerciseReader(archive, size);
    ExerciseUnpacking();
    return 0;
}
