#pragma once
// Archives of the test's making: the game's own archive read entry by entry, changed, and
// written back in the same format.

#include <string>
#include <vector>

struct PakEntryData {
    std::string Name; // the name as stored, without the padding
    std::string Bytes;
};

// The entries of the archive at `path`, in directory order; empty when it cannot be read.
std::vector<PakEntryData> ReadPakEntries(const std::string& path);
// A whole archive holding `entries`, data first and the directory at the end.
std::string BuildPak(const std::vector<PakEntryData>& entries);
// The file's bytes; empty when it cannot be read.
std::string ReadWholeFile(const std::string& path);
