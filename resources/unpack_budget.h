#pragma once
// How much the unpacking may write. An archive's directory can point many entries at the same
// bytes, and a small JPEG can stand for a huge bitmap, so what the unpacking writes (the
// converted backgrounds included) is bounded by the archive's own size, and it must fit the free
// space of the folder it goes to, counted as the file system counts it. Both are checked before
// the first file is made.

#include <cstdint>
#include <limits>
#include <string>

// The unpacking writes at most this many times the archive's size: the game's archive holds
// each picture once, and its background JPEGs grow about tenfold only in their converted
// copies, which leaves the whole tree some 1.3 times the archive.
inline constexpr int64_t UnpackGrowthLimit = 8;

// What an unpacking writes, added up before it starts.
struct UnpackFootprint {
    int64_t Bytes = 0;     // the files' contents, the converted backgrounds included
    int64_t DiskBytes = 0; // what they take: every file in whole blocks, a block per folder
    int64_t Nodes = 0;     // files and folders
};

// What the folder the tree goes to has room for.
struct FreeSpace {
    int64_t Bytes = std::numeric_limits<int64_t>::max();
    int64_t Nodes = std::numeric_limits<int64_t>::max();
    int64_t BlockSize = 4096;
};

// Adds a file of `bytes` (a folder) to `footprint` as a file system of `blockSize` counts it.
void CountFile(UnpackFootprint& footprint, int64_t bytes, int64_t blockSize);
void CountFolder(UnpackFootprint& footprint, int64_t blockSize);

// Why writing `need` from an archive of `archiveSize` bytes into `folder`, which has `free`,
// cannot go ahead; "" when it can.
std::string UnpackSizeProblem(const UnpackFootprint& need, int64_t archiveSize,
                              const FreeSpace& free, const std::string& folder);
