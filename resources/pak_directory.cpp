/*
 * Decodes a PAK archive's header and directory from bytes in memory and checks each extent before
 * handing it on. ParsePakHeader yields the directory's place and entry count, which tell the
 * caller what bytes ParsePakEntries needs; ParsePakDirectory chains the two. Failures go through
 * NotPak or Broken, which fill `why` and return false.
 */
#include "resources/pak_directory.h"

#include <cmath>
#include <cstring>
#include <string_view>

namespace {

// Each byte is widened to unsigned before its shift, so a top byte of 0x80 or more never shifts
// into an int's sign bit. Four 0xFF bytes give -1.
int32_t LittleEndianLong(const unsigned char* bytes) {
    const uint32_t value = uint32_t{bytes[0]} | uint32_t{bytes[1]} << 8 | uint32_t{bytes[2]} << 16 |
                           uint32_t{bytes[3]} << 24;
    return static_cast<int32_t>(value);
}

// True when `length` bytes from `position` lie inside an archive of `archiveSize` bytes.
bool InsideArchive(int64_t position, int64_t length, int64_t archiveSize) {
    // Comparing with the space left avoids a sum, and the test of `position` before it keeps that
    // space from being negative. An empty extent exactly at the end passes.
    return position >= 0 && length >= 0 && position <= archiveSize &&
           length <= archiveSize - position;
}

bool NotPak(std::string& why) {
    why = "not a PAK archive";
    return false;
}

// Assigned in place, so a reader that parses many archives reuses the one string.
bool Broken(std::string& why, std::string_view what) {
    why.assign("a broken archive: ").append(what);
    return false;
}

} // namespace

// The signature is tested before the header's size, so a short file that starts with "PACK" counts
// as broken, not as another format. `extent` is written only on success.
bool ParsePakHeader(const unsigned char* header, std::size_t available, int64_t archiveSize,
                    PakDirectoryExtent& extent, std::string& why) {
    if (available < sizeof PakSignature ||
        std::memcmp(header, PakSignature, sizeof PakSignature) != 0)
        return NotPak(why);
    if (available < PakHeaderSize) return Broken(why, "its header is cut short");
    const int32_t dirOffset = LittleEndianLong(header + 4);
    const int32_t dirLength = LittleEndianLong(header + 8);
    if (dirOffset < 0 || dirLength < 0)
        return Broken(why, "the directory has a negative offset or length");

    // The highest index comes from the length by rounding, so a length that is not a multiple
    // of the entry size still reads whole entries; an empty directory is an empty archive.
    const auto highest =
        dirLength == 0 ? int32_t{-1}
                       : static_cast<int32_t>(std::nearbyint(dirLength / double(PakEntrySize) - 1));
    // Lengths 1 to 31 round to -1 and are refused here, while 32 gives -0.5, which rounds to 0:
    // one entry.
    if (dirLength > 0 && highest < 0)
        return Broken(why, "the directory is too short to hold one entry");
    const PakDirectoryExtent found{dirOffset, highest};
    if (found.Count() > MaxPakEntries) {
        return Broken(why, "its directory holds " + std::to_string(found.Count()) +
                               " entries, more than the " + std::to_string(MaxPakEntries) +
                               " any game archive has");
    }
    // Checks the rounded size, not dirLength: a length of 100 gives two entries, so 128 bytes must
    // lie inside the archive.
    if (!InsideArchive(found.Offset, static_cast<int64_t>(found.Bytes()), archiveSize))
        return Broken(why, "the directory reaches past the end of the file");
    extent = found;
    return true;
}

bool ParsePakEntries(const unsigned char* directory, std::size_t count, int64_t archiveSize,
                     std::vector<PakEntry>& entries, std::string& why) {
    entries.resize(count);
    for (std::size_t i = 0; i < count; ++i) {
        const unsigned char* record = directory + i * PakEntrySize;
        PakEntry& entry = entries[i];
        // The given length copies all 56 bytes, NULs included; MapEntryName trims the padding
        // later.
        entry.Name.assign(reinterpret_cast<const char*>(record), PakNameSize);
        entry.Position = LittleEndianLong(record + PakNameSize);
        entry.Length = LittleEndianLong(record + PakNameSize + 4);
        if (!InsideArchive(entry.Position, entry.Length, archiveSize)) {
            return Broken(why, "entry " + std::to_string(i) +
                                   " reaches past the end of the file or has a negative extent");
        }
    }
    return true;
}

// The header must pass before `extent` is used to find the records. `highest` is set only when
// both steps succeed; an empty directory gives -1 and no entries.
bool ParsePakDirectory(const unsigned char* archive, std::size_t size,
                       std::vector<PakEntry>& entries, int32_t& highest, std::string& why) {
    PakDirectoryExtent extent;
    const auto archiveSize = static_cast<int64_t>(size);
    if (!ParsePakHeader(archive, size, archiveSize, extent, why) ||
        !ParsePakEntries(archive + extent.Offset, extent.Count(), archiveSize, entries, why))
        return false;
    highest = extent.Highest;
    return true;
}
