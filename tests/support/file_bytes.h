#pragma once
// Whole files in and out as bytes, and the listing of a folder's tree, for tests that build
// archives and look at what the game unpacked or saved.

#include <filesystem>
#include <string>
#include <vector>

// Both throw std::runtime_error naming the file when it cannot be written or read, so a test
// never compares against the empty contents of a file that is not there.
void WriteFile(const std::filesystem::path& path, const std::string& bytes);
std::string ReadFile(const std::filesystem::path& path);
// Every path below `folder`, relative to it, sorted.
std::vector<std::string> ListTree(const std::filesystem::path& folder);
