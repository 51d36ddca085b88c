#pragma once
// Quake II PAK archives written byte by byte by the tests, whole or in pieces, so that a test
// can build a good archive or exactly the damaged one it needs.

#include <cstdint>
#include <string>
#include <vector>

struct FixtureEntry {
    std::string Name; // written as is into the 56-byte name field, NUL-filled after it
    std::string Data;
};

// A little-endian signed 32-bit number, as every number of the format is stored.
std::string LongBytes(int32_t value);
// The 12-byte header: the signature, then where the directory starts and how long it is.
std::string PakHeaderBytes(int32_t dirOffset, int32_t dirLength, const char* signature = "PACK");
// One 64-byte directory entry. A name longer than its field throws std::invalid_argument: cut
// short silently it would name another entry than the test means.
std::string DirectoryRecord(const std::string& name, int32_t position, int32_t length);

// The header, the entries' data one after the other, then the directory at the end.
std::string BuildPak(const std::vector<FixtureEntry>& entries);
// Where BuildPak puts each entry's data, in the order of the entries.
std::vector<int32_t> PakDataPositions(const std::vector<FixtureEntry>& entries);
// Writes BuildPak's archive to `path` and answers where each entry's data starts.
std::vector<int32_t> WritePak(const std::string& path, const std::vector<FixtureEntry>& entries);
