#pragma once
// How much the unpacking may write. An archive's directory can point many entries at the same
// bytes, so what unpacking writes is bounded by the archive's own size, and it must fit the
// free space of the folder it goes to. Both are checked before the first file is made.

#include <cstdint>
#include <string>

// The unpacking writes at most this many times the archive's size: the game's archive holds
// each picture once, and its background JPEG grows about tenfold only in the converted copy,
// which the picture limits bound.
inline constexpr int64_t UnpackGrowthLimit = 8;

// Why writing `entryBytes` (the sum of the entries that get a file) from an archive of
// `archiveSize` bytes into `folder`, which has `freeBytes` free, cannot go ahead; "" when it can.
std::string UnpackSizeProblem(int64_t entryBytes, int64_t archiveSize, int64_t freeBytes,
                              const std::string& folder);
