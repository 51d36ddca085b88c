/*
 * Builds PAK archives as byte strings, from single fields up to a whole file. BuildPak and
 * PakDataPositions must agree on the layout, with data starting right after the header, in entry
 * order and without gaps. The pieces take any numbers unchecked.
 */
#include "support/pak_bytes.h"

#include "resources/pak_format.h"
#include "support/file_bytes.h"

#include <stdexcept>

std::string LongBytes(int32_t value) {
    // Shifting unsigned bits keeps negative values well defined: 300 becomes 2C 01 00 00 and -1
    // becomes four FF bytes.
    const auto bits = static_cast<uint32_t>(value);
    return {static_cast<char>(bits & 0xff), static_cast<char>(bits >> 8 & 0xff),
            static_cast<char>(bits >> 16 & 0xff), static_cast<char>(bits >> 24 & 0xff)};
}

std::string PakHeaderBytes(int32_t dirOffset, int32_t dirLength, const char* signature) {
    // Reads exactly four characters, so the signature must have at least that many.
    return std::string(signature, 4) + LongBytes(dirOffset) + LongBytes(dirLength);
}

std::string DirectoryRecord(const std::string& name, int32_t position, int32_t length) {
    // A name that fills the field exactly is accepted and then has no NUL after it.
    if (name.size() > PakNameSize)
        throw std::invalid_argument("entry name longer than its field: " + name);
    std::string record = name;
    record.resize(PakNameSize, '\0');
    return record + LongBytes(position) + LongBytes(length);
}

std::vector<int32_t> PakDataPositions(const std::vector<FixtureEntry>& entries) {
    std::vector<int32_t> positions;
    auto position = static_cast<int32_t>(PakHeaderSize);
    // With a 12-byte header and data of 5 and 7 bytes the positions are 12 and 17, and the
    // directory starts at 24.
    for (const FixtureEntry& entry : entries) {
        positions.push_back(position);
        position += static_cast<int32_t>(entry.Data.size());
    }
    return positions;
}

std::string BuildPak(const std::vector<FixtureEntry>& entries) {
    const std::vector<int32_t> positions = PakDataPositions(entries);
    std::string data;
    std::string directory;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        directory += DirectoryRecord(entries[i].Name, positions[i],
                                     static_cast<int32_t>(entries[i].Data.size()));
        data += entries[i].Data;
    }
    return PakHeaderBytes(static_cast<int32_t>(PakHeaderSize + data.size()),
                          static_cast<int32_t>(directory.size())) +
           data + directory;
}

std::vector<int32_t> WritePak(const std::string& path, const std::vector<FixtureEntry>& entries) {
    WriteFile(path, BuildPak(entries));
    return PakDataPositions(entries);
}
