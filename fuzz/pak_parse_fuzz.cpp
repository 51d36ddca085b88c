// Takes the input as an archive held in memory and does what the start-up does with it short of
// writing files: the directory parser, the mapping of every entry's name to a file of the tree,
// and the bound on what the unpacking would write. No disk and little allocation, so it runs
// some hundred times faster than pak_fuzz. Besides crashes, sanitizer reports and leaks, a
// finding is any broken promise: an entry outside the input, a refusal that does not say why, a
// highest index that disagrees with the count, more than MaxPakEntries entries, a file name
// that would leave its folder.

#include "resources/entry_mapping.h"
#include "resources/pak_directory.h"
#include "resources/unpack_budget.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

void Require(bool promise, const char* what) {
    if (promise) return;
    std::fprintf(stderr, "broken promise: %s\n", what);
    std::abort();
}

bool StaysInItsFolder(const EntryTarget& target) {
    const std::string& name = target.FileName;
    return !name.empty() && name != "." && name.find("..") == std::string::npos &&
           name.find_first_of(std::string("/\\\0", 3)) == std::string::npos;
}

bool IsTreeFolder(const std::string& folder) {
    for (const ResourceFolder& known : ResourceFolders)
        if (folder == known.Folder) return true;
    return false;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    // Kept from run to run, so the entries' names and the reason reuse their buffers.
    static std::vector<PakEntry> entries;
    static std::string why;
    why.clear();
    int32_t highest = -2;
    if (!ParsePakDirectory(data, size, entries, highest, why)) {
        Require(!why.empty(), "a refusal says why");
        return 0;
    }
    Require(highest >= -1 && entries.size() == static_cast<std::size_t>(highest + 1),
            "the highest index is the count minus one");
    Require(entries.size() <= MaxPakEntries, "no more entries than any game archive has");

    const auto archiveSize = static_cast<int64_t>(size);
    UnpackFootprint written;
    for (const PakEntry& entry : entries) {
        Require(entry.Name.size() == PakNameSize, "names keep their padding");
        Require(entry.Position >= 0 && entry.Length >= 0 &&
                    int64_t{entry.Position} + entry.Length <= archiveSize,
                "entries lie inside the input");
        const EntryTarget target = MapEntryName(entry.Name);
        if (target.Skip != SkipReason::None) continue;
        Require(IsTreeFolder(target.Folder) && StaysInItsFolder(target),
                "a written entry stays in its folder of the tree");
        CountFile(written, entry.Length, FreeSpace{}.BlockSize);
    }
    const std::string problem = UnpackSizeProblem(written, archiveSize, FreeSpace{}, "fuzz");
    Require(problem.empty() == (written.Bytes <= UnpackGrowthLimit * archiveSize),
            "the unpacking refuses exactly what outgrows the archive");
    return 0;
}
