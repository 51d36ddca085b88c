/*
 * Checks a list of named entries, then lays it out as one archive in memory. The checks come
 * before the first byte is written, so a bad list throws and yields nothing. The directory follows
 * the data in the same order, its positions found by adding up the same sizes again.
 */
#include "tools/mkres/pak_file.h"

#include "resources/pak_format.h"

#include <cstdint>
#include <limits>
#include <set>
#include <stdexcept>

Bytes EncodePak(const std::vector<PakEntry>& entries) {
    std::set<std::string> seen;
    uint64_t total = PakHeaderSize + PakEntrySize * entries.size();
    for (const PakEntry& e : entries) {
        // One byte of the field stays NUL so that readers find the end of the name.
        if (e.Name.empty() || e.Name.size() >= PakNameSize ||
            e.Name.find('\0') != std::string::npos)
            throw std::runtime_error("entry name does not fit a PAK directory: " + e.Name);
        if (!seen.insert(e.Name).second) throw std::runtime_error("duplicate entry " + e.Name);
        total += e.Data.size();
    }
    // Under this limit the 32-bit sums below cannot wrap.
    if (total > static_cast<uint64_t>(std::numeric_limits<int32_t>::max()))
        throw std::runtime_error("archive too large for the PAK format");

    Bytes out;
    out.reserve(total);
    PutText(out, std::string_view(PakSignature, sizeof PakSignature));
    uint32_t dataSize = 0;
    for (const PakEntry& e : entries)
        dataSize += static_cast<uint32_t>(e.Data.size());
    // The directory starts where the data ends: entries of 5 and 7 bytes put it 12 bytes past the
    // header.
    PutU32(out, static_cast<uint32_t>(PakHeaderSize) + dataSize);
    PutU32(out, static_cast<uint32_t>(PakEntrySize * entries.size()));
    for (const PakEntry& e : entries)
        out.insert(out.end(), e.Data.begin(), e.Data.end());

    uint32_t position = PakHeaderSize;
    for (const PakEntry& e : entries) {
        PutText(out, e.Name);
        out.insert(out.end(), PakNameSize - e.Name.size(), 0);
        PutU32(out, position);
        PutU32(out, static_cast<uint32_t>(e.Data.size()));
        position += static_cast<uint32_t>(e.Data.size());
    }
    return out;
}
