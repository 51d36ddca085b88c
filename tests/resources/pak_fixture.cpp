/*
 * Puts archives together in memory as strings of bytes and moves whole files between memory and
 * disk. BuildPak joins the header, the entries' data and the directory from the smaller functions,
 * which a test can also call by themselves to write an archive whose numbers don't fit together.
 * Failures to read, write or make a folder are thrown as exceptions.
 */
#include "pak_fixture.h"

#include "resources/pak_format.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <stdlib.h>

// Lowest byte first: 258 (0x102) gives the bytes 2, 1, 0, 0. The shifts work on the unsigned
// value, so -1 becomes four bytes of 0xff.
std::string LongBytes(int32_t value) {
    const auto bits = static_cast<uint32_t>(value);
    return {static_cast<char>(bits & 0xff), static_cast<char>(bits >> 8 & 0xff),
            static_cast<char>(bits >> 16 & 0xff), static_cast<char>(bits >> 24 & 0xff)};
}

std::string PakHeaderBytes(int32_t dirOffset, int32_t dirLength, const char* signature) {
    // Takes exactly four characters, so `signature` must point to at least that many.
    return std::string(signature, 4) + LongBytes(dirOffset) + LongBytes(dirLength);
}

std::string DirectoryRecord(const std::string& name, int32_t position, int32_t length) {
    // Without this, resize would silently cut a long name. Position and length are written as
    // given, whether or not data lies there.
    if (name.size() > PakNameSize) throw std::invalid_argument("name longer than its field");
    std::string record = name;
    record.resize(PakNameSize, '\0');
    return record + LongBytes(position) + LongBytes(length);
}

std::string BuildPak(const std::vector<FixtureEntry>& entries) {
    std::string data;
    std::string directory;
    for (const FixtureEntry& entry : entries) {
        // Counted from the start of the file and taken before the entry's data is added: entries
        // of 3 and 5 bytes lie at PakHeaderSize and PakHeaderSize + 3, and the directory at
        // PakHeaderSize + 8.
        const auto position = static_cast<int32_t>(PakHeaderSize + data.size());
        directory += DirectoryRecord(entry.Name, position, static_cast<int32_t>(entry.Data.size()));
        data += entry.Data;
    }
    return PakHeaderBytes(static_cast<int32_t>(PakHeaderSize + data.size()),
                          static_cast<int32_t>(directory.size())) +
           data + directory;
}

void WriteFile(const std::filesystem::path& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out) throw std::runtime_error("cannot write " + path.string());
}

std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error("cannot read " + path.string());
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Lists folders as well as files. The sorting is needed because a directory iterator promises no
// order.
std::vector<std::string> ListTree(const std::filesystem::path& folder) {
    std::vector<std::string> paths;
    for (const auto& item : std::filesystem::recursive_directory_iterator(folder))
        paths.push_back(std::filesystem::relative(item.path(), folder).string());
    std::sort(paths.begin(), paths.end());
    return paths;
}

ScratchFolder::ScratchFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "hearts-test-XXXXXX").string();
    // mkdtemp writes the chosen name over the X's, so `pattern` holds the real path afterwards.
    if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
    path_ = pattern;
}

ScratchFolder::~ScratchFolder() {
    // The error_code form keeps a failed removal from throwing out of the destructor.
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
}
