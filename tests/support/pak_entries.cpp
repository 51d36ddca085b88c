/*
 * Loads a whole archive into memory and cuts it into named entries. Header, directory and each
 * entry's range are checked against the file size before anything is copied from them, and the
 * first misfit throws.
 */
#include "support/pak_entries.h"

#include "resources/pak_format.h"
#include "support/file_bytes.h"

#include <cstdint>
#include <stdexcept>

namespace {

// Goes from the highest byte down. The cast to int32_t restores the sign, and the wider result
// keeps the callers' sums of offset and length from overflowing. Four bytes must exist at `at`.
int64_t LongAt(const std::string& bytes, std::size_t at) {
    uint32_t value = 0;
    for (int i = 3; i >= 0; --i)
        value = (value << 8) | static_cast<unsigned char>(bytes[at + static_cast<std::size_t>(i)]);
    return static_cast<int32_t>(value);
}

} // namespace

std::vector<FixtureEntry> ReadPakEntries(const std::string& path) {
    const std::string bytes = ReadFile(path);
    const auto size = static_cast<int64_t>(bytes.size());
    const auto broken = [&path](const std::string& why) {
        return std::runtime_error(path + " is no whole archive: " + why);
    };
    if (bytes.size() < PakHeaderSize || bytes.compare(0, 4, PakSignature, 4) != 0)
        throw broken("no PAK header");
    const int64_t offset = LongAt(bytes, 4);
    const int64_t length = LongAt(bytes, 8);
    if (offset < 0 || length < 0 || offset + length > size)
        throw broken("the directory lies outside the file");
    std::vector<FixtureEntry> entries;
    // A remainder shorter than one entry is ignored: with 64-byte entries, a directory of 130
    // bytes yields two.
    for (int64_t at = offset; at + static_cast<int64_t>(PakEntrySize) <= offset + length;
         at += PakEntrySize) {
        const auto a = static_cast<std::size_t>(at);
        const std::string field = bytes.substr(a, PakNameSize);
        const int64_t position = LongAt(bytes, a + PakNameSize);
        const int64_t extent = LongAt(bytes, a + PakNameSize + 4);
        if (position < 0 || extent < 0 || position + extent > size)
            throw broken("the data of " + field.substr(0, field.find('\0')) +
                         " lies outside the file");
        // When the field holds no NUL, find gives npos and the whole field is the name.
        entries.push_back(
            {field.substr(0, field.find('\0')),
             bytes.substr(static_cast<std::size_t>(position), static_cast<std::size_t>(extent))});
    }
    return entries;
}
