#include "resources/zeb_pak.h"

#include "resources/pak_format.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <system_error>

namespace {

// Entries are copied in pieces of this size, so a large entry never needs a buffer its size.
constexpr std::size_t CopyChunk = 64 * 1024;

int32_t LittleEndianLong(const unsigned char* bytes) {
    const uint32_t value = uint32_t{bytes[0]} | uint32_t{bytes[1]} << 8 | uint32_t{bytes[2]} << 16 |
                           uint32_t{bytes[3]} << 24;
    return static_cast<int32_t>(value);
}

// True when `length` bytes from `position` lie inside a file of `fileSize` bytes.
bool InsideFile(int64_t position, int64_t length, int64_t fileSize) {
    return position >= 0 && length >= 0 && position <= fileSize && length <= fileSize - position;
}

// The archive's size, or -1 when it cannot be opened.
int64_t OpenForReading(const std::string& path, std::ifstream& file) {
    file.open(path, std::ios::binary);
    if (!file) return -1;
    file.seekg(0, std::ios::end);
    const std::streamoff size = file.tellg();
    file.seekg(0, std::ios::beg);
    return file ? static_cast<int64_t>(size) : -1;
}

// Reads exactly `size` bytes from `position`; false when the file has fewer.
bool ReadAt(std::ifstream& file, int64_t position, char* into, std::size_t size) {
    file.seekg(position, std::ios::beg);
    file.read(into, static_cast<std::streamsize>(size));
    return file && static_cast<std::size_t>(file.gcount()) == size;
}

} // namespace

const PakEntry& zebPAK::Entry(int32_t index) const {
    if (index < 0 || static_cast<std::size_t>(index) >= directory_.size())
        throw std::out_of_range("zebPAK: no entry " + std::to_string(index) + " (highest is " +
                                std::to_string(numEntrys_) + ")");
    return directory_[static_cast<std::size_t>(index)];
}

std::string zebPAK::EntryName(int32_t index) const {
    return Entry(index).Name;
}
int32_t zebPAK::EntryOffset(int32_t index) const {
    return Entry(index).Position;
}
int32_t zebPAK::EntrySize(int32_t index) const {
    return Entry(index).Length;
}

bool zebPAK::Fail(std::string message) {
    lastError_ = std::move(message);
    return false;
}

bool zebPAK::OpenQ2Pak(const std::string& PAKpath) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(PAKpath, ec)) return Fail("No archive at " + PAKpath);
    std::ifstream file;
    const int64_t fileSize = OpenForReading(PAKpath, file);
    if (fileSize < 0) return Fail("Cannot read " + PAKpath);

    unsigned char header[PakHeaderSize] = {};
    file.read(reinterpret_cast<char*>(header), PakHeaderSize);
    const auto headerRead = static_cast<std::size_t>(file.gcount());
    if (headerRead < sizeof PakSignature ||
        std::memcmp(header, PakSignature, sizeof PakSignature) != 0)
        return Fail(PAKpath + " is not a PAK archive");

    const std::string broken = PAKpath + " is a broken archive: ";
    if (headerRead < PakHeaderSize) return Fail(broken + "its header is cut short");
    const int32_t dirOffset = LittleEndianLong(header + 4);
    const int32_t dirLength = LittleEndianLong(header + 8);
    if (dirOffset < 0 || dirLength < 0)
        return Fail(broken + "the directory has a negative offset or length");

    // The highest index comes from the length by rounding, so a length that is not a multiple
    // of the entry size still reads whole entries; an empty directory is an empty archive.
    const auto highest =
        dirLength == 0 ? int32_t{-1}
                       : static_cast<int32_t>(std::nearbyint(dirLength / double(PakEntrySize) - 1));
    if (dirLength > 0 && highest < 0)
        return Fail(broken + "the directory is too short to hold one entry");
    const auto count = static_cast<std::size_t>(highest + 1);
    const int64_t dirBytes = static_cast<int64_t>(count * PakEntrySize);
    if (!InsideFile(dirOffset, dirBytes, fileSize))
        return Fail(broken + "the directory reaches past the end of the file");

    std::vector<unsigned char> raw(static_cast<std::size_t>(dirBytes));
    if (!ReadAt(file, dirOffset, reinterpret_cast<char*>(raw.data()), raw.size()))
        return Fail("Cannot read the directory of " + PAKpath);

    std::vector<PakEntry> directory(count);
    for (std::size_t i = 0; i < count; ++i) {
        const unsigned char* record = raw.data() + i * PakEntrySize;
        PakEntry& entry = directory[i];
        entry.Name.assign(reinterpret_cast<const char*>(record), PakNameSize);
        entry.Position = LittleEndianLong(record + PakNameSize);
        entry.Length = LittleEndianLong(record + PakNameSize + 4);
        if (!InsideFile(entry.Position, entry.Length, fileSize))
            return Fail(broken + "entry " + std::to_string(i) +
                        " reaches past the end of the file or has a negative extent");
    }

    // Only a wholly good directory replaces the earlier one.
    directory_ = std::move(directory);
    numEntrys_ = highest;
    fileLoaded_ = PAKpath;
    lastError_.clear();
    return true;
}

bool zebPAK::SaveFileFromPAK(int32_t index, const std::string& SaveToPath) {
    if (index < 0 || static_cast<std::size_t>(index) >= directory_.size())
        return Fail("The archive has no entry " + std::to_string(index));
    const PakEntry& entry = directory_[static_cast<std::size_t>(index)];

    std::ifstream archive;
    const int64_t archiveSize = OpenForReading(fileLoaded_, archive);
    if (archiveSize < 0) return Fail("Cannot read " + fileLoaded_);
    // The file may have changed since its directory was read.
    if (!InsideFile(entry.Position, entry.Length, archiveSize))
        return Fail("Entry " + std::to_string(index) + " reaches past the end of " + fileLoaded_);
    archive.seekg(entry.Position, std::ios::beg);

    std::ofstream out(SaveToPath, std::ios::binary | std::ios::trunc);
    if (!out) return Fail("Cannot write " + SaveToPath);
    std::vector<char> buffer(std::min<std::size_t>(CopyChunk, std::size_t(entry.Length)));
    auto left = static_cast<std::size_t>(entry.Length);
    while (left > 0) {
        const std::size_t piece = std::min(left, buffer.size());
        archive.read(buffer.data(), static_cast<std::streamsize>(piece));
        if (static_cast<std::size_t>(archive.gcount()) != piece) break;
        out.write(buffer.data(), static_cast<std::streamsize>(piece));
        if (!out) break;
        left -= piece;
    }
    out.close();
    if (left > 0 || !out) {
        std::error_code ec;
        std::filesystem::remove(SaveToPath, ec);
        return Fail("Cannot copy entry " + std::to_string(index) + " of " + fileLoaded_ + " to " +
                    SaveToPath);
    }
    lastError_.clear();
    return true;
}

std::string TrimmedEntryName(const std::string& nameField) {
    std::string name = nameField.substr(0, nameField.find('\0'));
    name.erase(name.find_last_not_of(' ') + 1);
    return name;
}
