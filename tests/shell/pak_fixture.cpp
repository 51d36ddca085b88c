/*
 * Builds an archive in memory as header, data and directory, then writes it out; two entries of 12
 * and 11 bytes lie at 12 and 24, and the directory starts at 35.
 */
#include "pak_fixture.h"

#include <cstdint>
#include <fstream>
#include <sstream>

namespace {
// Lowest byte first: 12 becomes 0C 00 00 00.
void PutInt32(std::string& out, int32_t value) {
    const auto bits = static_cast<uint32_t>(value);
    for (int shift = 0; shift < 32; shift += 8)
        out.push_back(char((bits >> shift) & 0xFF));
}
} // namespace

std::vector<int> WritePak(const std::string& path, const std::vector<FixtureEntry>& entries) {
    std::string data;
    std::string directory;
    std::vector<int> positions;
    for (const FixtureEntry& entry : entries) {
        const int position = 12 + int(data.size());
        positions.push_back(position);
        data += entry.Data;
        std::string name = entry.NameField;
        // Pads or cuts to 56 bytes, so each directory record is 56 + 4 + 4 = 64 bytes.
        name.resize(56, '\0');
        directory += name;
        PutInt32(directory, position);
        PutInt32(directory, int32_t(entry.Data.size()));
    }
    std::string archive = "PACK";
    PutInt32(archive, 12 + int32_t(data.size()));
    PutInt32(archive, int32_t(directory.size()));
    WriteFile(path, archive + data + directory);
    return positions;
}

void WriteFile(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

// A file that cannot be opened gives an empty string.
std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream all;
    all << in.rdbuf();
    return all.str();
}
