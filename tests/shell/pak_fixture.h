#pragma once
// Small Quake II PAK archives written by the tests themselves.

#include <string>
#include <vector>

struct FixtureEntry {
    std::string NameField; // written as is into the 56-byte field, NUL-filled after it
    std::string Data;
};

// Header, then the entries' data in order, then the directory. Returns each entry's position.
std::vector<int> WritePak(const std::string& path, const std::vector<FixtureEntry>& entries);
void WriteFile(const std::string& path, const std::string& bytes);
std::string ReadFile(const std::string& path);
