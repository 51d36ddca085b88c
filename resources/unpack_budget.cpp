#include "resources/unpack_budget.h"

namespace {

// Sizes as a player reads them: whole kilobytes below a megabyte, whole megabytes above.
std::string Megabytes(int64_t bytes) {
    if (bytes < 0) bytes = 0;
    if (bytes < (1 << 20)) return std::to_string((bytes + 1023) >> 10) + " KB";
    return std::to_string((bytes + (1 << 19)) >> 20) + " MB";
}

} // namespace

std::string UnpackSizeProblem(int64_t entryBytes, int64_t archiveSize, int64_t freeBytes,
                              const std::string& folder) {
    if (archiveSize < 0 || entryBytes > UnpackGrowthLimit * archiveSize)
        return "The archive's entries add up to " + Megabytes(entryBytes) + ", more than " +
               std::to_string(UnpackGrowthLimit) +
               " times the archive itself: it is damaged or was not made for this game.";
    if (entryBytes > freeBytes)
        return "Unpacking needs " + Megabytes(entryBytes) + " in " + folder + ", which has only " +
               Megabytes(freeBytes) +
               " free. Free some space there, or point TMPDIR at a folder with more room.";
    return "";
}
