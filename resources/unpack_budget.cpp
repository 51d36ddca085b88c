#include "resources/unpack_budget.h"

namespace {

std::string Megabytes(int64_t bytes) {
    return std::to_string((bytes + (1 << 20) - 1) >> 20) + " MB";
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
               Megabytes(freeBytes < 0 ? 0 : freeBytes) +
               " free. Free some space there, or point TMPDIR at a folder with more room.";
    return "";
}
