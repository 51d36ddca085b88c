#pragma once
// A PAK archive's directory read from bytes in memory. The header says where the directory lies
// and how long it is; each 64-byte record gives an entry's name field and extent. Every number is
// checked against the archive's size, so an entry that comes out of here lies inside the archive.
//
// zebPAK::OpenQ2Pak reads the header and then the directory's bytes from the file, one step
// each; ParsePakDirectory does both steps on an archive held whole in memory.
//
// A refusal leaves a phrase in `why` that reads after "<archive> is ": "not a PAK archive" or
// "a broken archive: " and what is broken.

#include "resources/pak_format.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

struct PakEntry {
    std::string Name; // the whole 56-byte name field, padding included
    int32_t Position = 0;
    int32_t Length = 0;
};

// Where the header puts the directory.
struct PakDirectoryExtent {
    int32_t Offset = 0;
    int32_t Highest = -1; // the highest entry index; -1 for an empty directory
    std::size_t Count() const { return static_cast<std::size_t>(Highest + 1); }
    std::size_t Bytes() const { return Count() * PakEntrySize; }
};

// Reads the header from the archive's first `available` bytes (at most PakHeaderSize are looked
// at) and checks that the directory it describes lies inside an archive of `archiveSize` bytes
// and holds no more than MaxPakEntries entries. A directory length that is not a multiple of 64
// is rounded as length / 64 - 1 with halves to even (100 bytes give two entries).
bool ParsePakHeader(const unsigned char* header, std::size_t available, int64_t archiveSize,
                    PakDirectoryExtent& extent, std::string& why);

// Decodes `count` records from `directory` (count * PakEntrySize bytes) into `entries`, which is
// resized to `count`, and checks each entry's extent against the archive's size. On a refusal
// `entries` holds whatever was decoded so far.
bool ParsePakEntries(const unsigned char* directory, std::size_t count, int64_t archiveSize,
                     std::vector<PakEntry>& entries, std::string& why);

// Both steps on the `size` bytes of a whole archive. `highest` is the highest entry index, as
// zebPAK::NumEntrys gives it.
bool ParsePakDirectory(const unsigned char* archive, std::size_t size,
                       std::vector<PakEntry>& entries, int32_t& highest, std::string& why);
