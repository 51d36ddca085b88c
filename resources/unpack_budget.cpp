/*
 * Adds up what an unpacking would write and words the reason when it cannot go ahead. The
 * footprint grows by one call per file or folder and is then weighed against the archive's size
 * and the free space.
 */
#include "resources/unpack_budget.h"

namespace {

// Sizes as a player reads them: whole kilobytes below a megabyte, whole megabytes above.
std::string Megabytes(int64_t bytes) {
    if (bytes < 0) bytes = 0;
    // Kilobytes round up, so a single byte reads "1 KB"; megabytes round to the nearest, so
    // 1572864 bytes read "2 MB".
    if (bytes < (1 << 20)) return std::to_string((bytes + 1023) >> 10) + " KB";
    return std::to_string((bytes + (1 << 19)) >> 20) + " MB";
}

const char* const Remedy = " Free some space there, or point TMPDIR at a folder with more room.";

} // namespace

void CountFile(UnpackFootprint& footprint, int64_t bytes, int64_t blockSize) {
    footprint.Bytes += bytes;
    // Rounded up to whole blocks: 5000 bytes in blocks of 4096 take 8192. An empty file adds no
    // block but still a node. blockSize must be above zero.
    footprint.DiskBytes += (bytes + blockSize - 1) / blockSize * blockSize;
    ++footprint.Nodes;
}

void CountFolder(UnpackFootprint& footprint, int64_t blockSize) {
    footprint.DiskBytes += blockSize;
    ++footprint.Nodes;
}

std::string UnpackSizeProblem(const UnpackFootprint& need, int64_t archiveSize,
                              const FreeSpace& free, const std::string& folder) {
    // Exactly the limit still passes: 100 bytes of archive allow 800, not 801.
    if (archiveSize < 0 || need.Bytes > UnpackGrowthLimit * archiveSize)
        return "The archive's entries add up to " + Megabytes(need.Bytes) + ", more than " +
               std::to_string(UnpackGrowthLimit) +
               " times the archive itself: it is damaged or was not made for this game.";
    if (need.DiskBytes > free.Bytes)
        return "Unpacking needs " + Megabytes(need.DiskBytes) + " in " + folder +
               ", which has only " + Megabytes(free.Bytes) + " free." + Remedy;
    if (need.Nodes > free.Nodes)
        return "Unpacking makes " + std::to_string(need.Nodes) + " files and folders in " + folder +
               ", which has room for only " + std::to_string(free.Nodes) + " more." + Remedy;
    return "";
}
