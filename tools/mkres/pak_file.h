#pragma once
// Writes a Quake II PAK archive: header, the entries' data in order, then the directory.

#include "tools/mkres/byte_writer.h"

#include <string>
#include <vector>

struct PakEntry {
    std::string Name; // folder prefix + file name, at most 55 characters
    Bytes Data;
};

// Throws on a name that does not fit its field or contains a NUL, on a duplicate name and on
// an archive too large for the format's signed 32-bit positions.
Bytes EncodePak(const std::vector<PakEntry>& entries);
