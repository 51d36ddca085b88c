#pragma once
// Small archives written byte by byte, and a scratch folder that cleans up after a test.

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

struct FixtureEntry {
    std::string Name; // padded with NULs to 56 bytes unless it is that long already
    std::string Data;
};

std::string LongBytes(int32_t value);
std::string PakHeaderBytes(int32_t dirOffset, int32_t dirLength, const char* signature = "PACK");
std::string DirectoryRecord(const std::string& name, int32_t position, int32_t length);
// "PACK", the entries' data one after the other, then the directory at the end.
std::string BuildPak(const std::vector<FixtureEntry>& entries);

void WriteFile(const std::filesystem::path& path, const std::string& bytes);
std::string ReadFile(const std::filesystem::path& path);
// Every path below `folder`, relative to it, sorted.
std::vector<std::string> ListTree(const std::filesystem::path& folder);

// A fresh folder for one test, removed with everything in it at the end.
class ScratchFolder {
  public:
    ScratchFolder();
    ~ScratchFolder();
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;
    const std::filesystem::path& Path() const { return path_; }
    std::string operator/(const std::string& name) const { return (path_ / name).string(); }

  private:
    std::filesystem::path path_;
};
