#pragma once
// Little-endian fields for the file formats the archive holds (BMP, WAV, PAK).

#include <cstdint>
#include <string_view>
#include <vector>

using Bytes = std::vector<uint8_t>;

inline void PutU16(Bytes& out, uint16_t v) {
    out.push_back(static_cast<uint8_t>(v));
    out.push_back(static_cast<uint8_t>(v >> 8));
}

inline void PutU32(Bytes& out, uint32_t v) {
    for (int shift = 0; shift < 32; shift += 8)
        out.push_back(static_cast<uint8_t>(v >> shift));
}

inline void PutI32(Bytes& out, int32_t v) {
    PutU32(out, static_cast<uint32_t>(v));
}

inline void PutText(Bytes& out, std::string_view text) {
    // One byte at a time: GCC 12 takes a range insert into a reserved vector for an overflow.
    for (const char c : text)
        out.push_back(static_cast<uint8_t>(c));
}
