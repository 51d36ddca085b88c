/*
 * Splits a PAK archive into named byte strings and packs such strings into an archive again.
 * Reading goes from the header to the directory and from there to the data of each entry, checking
 * ranges against the file's size before copying. Building gathers data and directory side by side,
 * then joins them behind the header in the order its positions assume.
 */
#include "pak_entries.h"

#include "resources/pak_format.h"

#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>

namespace {

// Lowest byte first: 0C 01 00 00 gives 268. The caller must make sure that four bytes are there.
// The unsigned cast keeps bytes from 0x80 up from being sign-extended.
int32_t ReadInt(const std::string& bytes, std::size_t at) {
    uint32_t value = 0;
    for (int i = 3; i >= 0; --i)
        value = (value << 8) | static_cast<unsigned char>(bytes[at + static_cast<std::size_t>(i)]);
    return static_cast<int32_t>(value);
}

void AppendInt(std::string& bytes, int32_t value) {
    const uint32_t v = static_cast<uint32_t>(value);
    for (int i = 0; i < 4; ++i)
        bytes.push_back(static_cast<char>((v >> (8 * i)) & 0xFFu));
}

} // namespace

std::string ReadWholeFile(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

std::vector<PakEntryData> ReadPakEntries(const std::string& path) {
    const std::string bytes = ReadWholeFile(path);
    std::vector<PakEntryData> entries;
    if (bytes.size() < PakHeaderSize || bytes.compare(0, 4, PakSignature, 4) != 0) return entries;
    const int64_t offset = ReadInt(bytes, 4);
    const int64_t length = ReadInt(bytes, 8);
    // The sum is taken in 64 bits, where two 32-bit values cannot overflow and slip past the
    // check.
    if (offset < 0 || length < 0 || offset + length > static_cast<int64_t>(bytes.size()))
        return entries;
    // A remainder shorter than one entry is ignored: a directory of two and a half entries yields
    // two.
    for (int64_t at = offset; at + static_cast<int64_t>(PakEntrySize) <= offset + length;
         at += PakEntrySize) {
        const std::size_t a = static_cast<std::size_t>(at);
        const std::string field = bytes.substr(a, PakNameSize);
        const int64_t position = ReadInt(bytes, a + PakNameSize);
        const int64_t size = ReadInt(bytes, a + PakNameSize + 4);
        if (position < 0 || size < 0 || position + size > static_cast<int64_t>(bytes.size()))
            return {};
        // A name that fills its field has no null; find() then gives npos and substr() takes the
        // whole field.
        entries.push_back(
            {field.substr(0, field.find('\0')),
             bytes.substr(static_cast<std::size_t>(position), static_cast<std::size_t>(size))});
    }
    return entries;
}

std::string BuildPak(const std::vector<PakEntryData>& entries) {
    std::string data;
    std::string directory;
    // Positions count from the start of the file. Entries of 5 and 7 bytes land at PakHeaderSize
    // and PakHeaderSize + 5, and the directory at PakHeaderSize + 12.
    int32_t position = static_cast<int32_t>(PakHeaderSize);
    for (const PakEntryData& e : entries) {
        std::string field = e.Name.substr(0, PakNameSize);
        field.resize(PakNameSize, '\0');
        directory += field;
        AppendInt(directory, position);
        AppendInt(directory, static_cast<int32_t>(e.Bytes.size()));
        data += e.Bytes;
        position += static_cast<int32_t>(e.Bytes.size());
    }
    std::string pak(PakSignature, 4);
    // After the loop position is just past the last data byte, which is where the directory
    // begins.
    AppendInt(pak, position);
    AppendInt(pak, static_cast<int32_t>(directory.size()));
    return pak + data + directory;
}
