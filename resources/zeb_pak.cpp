#include "resources/zeb_pak.h"

#include "resources/pak_descriptor.h"
#include "resources/pak_output_file.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <stdexcept>
#include <sys/stat.h>

namespace {

// Entries are copied in pieces of this size, so a large entry never needs a buffer its size.
constexpr std::size_t CopyChunk = 64 * 1024;

std::string Cause() {
    return std::strerror(errno);
}

// Opens an archive for reading, never waiting: a named pipe put in its place would otherwise
// hold the window in open(). False with a sentence in `why`.
bool OpenArchive(const std::string& path, PakDescriptor& file, struct stat& info,
                 std::string& why) {
    if (::stat(path.c_str(), &info) != 0) {
        why = errno == ENOENT || errno == ENOTDIR ? "No archive at " + path
                                                  : "Cannot read " + path + ": " + Cause();
        return false;
    }
    // Only what looks like a regular file is opened: opening a device can do something.
    if (S_ISREG(info.st_mode)) {
        file.Reset(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
        if (file.Get() < 0 || ::fstat(file.Get(), &info) != 0) {
            why = "Cannot read " + path + ": " + Cause();
            return false;
        }
    }
    if (!S_ISREG(info.st_mode)) {
        why = path + " is not a regular file";
        return false;
    }
    return true;
}

// Reads up to `size` bytes from `position`; the count read, short at the end of the file, or -1
// with errno set.
ssize_t ReadAt(int fd, int64_t position, unsigned char* into, std::size_t size) {
    std::size_t done = 0;
    while (done < size) {
        const ssize_t got = ::pread(fd, into + done, size - done, position + int64_t(done));
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) return -1;
        if (got == 0) break;
        done += static_cast<std::size_t>(got);
    }
    return static_cast<ssize_t>(done);
}

bool WriteAll(int fd, const unsigned char* bytes, std::size_t size) {
    while (size > 0) {
        const ssize_t put = ::write(fd, bytes, size);
        if (put < 0 && errno == EINTR) continue;
        if (put < 0) return false;
        bytes += put;
        size -= static_cast<std::size_t>(put);
    }
    return true;
}

// Copies `length` bytes from `position` of the archive; false with the cause in `why`.
bool CopyExtent(int archive, int64_t position, int64_t length, int out, std::string& why) {
    std::vector<unsigned char> buffer(std::min<std::size_t>(CopyChunk, std::size_t(length)));
    while (length > 0) {
        const std::size_t piece = std::min<std::size_t>(std::size_t(length), buffer.size());
        const ssize_t got = ReadAt(archive, position, buffer.data(), piece);
        if (got < 0) {
            why = Cause();
            return false;
        }
        if (std::size_t(got) != piece) {
            why = "the archive ends before the entry does";
            return false;
        }
        if (!WriteAll(out, buffer.data(), piece)) {
            why = Cause();
            return false;
        }
        position += got;
        length -= got;
    }
    return true;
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
    PakDescriptor file;
    struct stat info {};
    std::string why;
    if (!OpenArchive(PAKpath, file, info, why)) return Fail(why);
    const int64_t fileSize = info.st_size;

    // Only the header and the directory are read, never the whole file.
    unsigned char header[PakHeaderSize] = {};
    const ssize_t headerRead = ReadAt(file.Get(), 0, header, PakHeaderSize);
    if (headerRead < 0) return Fail("Cannot read " + PAKpath + ": " + Cause());
    PakDirectoryExtent extent;
    if (!ParsePakHeader(header, std::size_t(headerRead), fileSize, extent, why))
        return Fail(PAKpath + " is " + why);

    std::vector<unsigned char> raw(extent.Bytes());
    const ssize_t dirRead = ReadAt(file.Get(), extent.Offset, raw.data(), raw.size());
    if (dirRead < 0) return Fail("Cannot read the directory of " + PAKpath + ": " + Cause());
    if (std::size_t(dirRead) != raw.size())
        return Fail("Cannot read the directory of " + PAKpath + ": the file is shorter now");
    std::vector<PakEntry> directory;
    if (!ParsePakEntries(raw.data(), extent.Count(), fileSize, directory, why))
        return Fail(PAKpath + " is " + why);

    // Only a wholly good directory replaces the earlier one.
    archive_ = std::move(file);
    archiveInfo_ = info;
    directory_ = std::move(directory);
    numEntrys_ = extent.Highest;
    fileLoaded_ = PAKpath;
    lastError_.clear();
    return true;
}

bool zebPAK::ReadEntry(int32_t index, std::vector<unsigned char>& bytes, std::size_t limit) const {
    if (index < 0 || static_cast<std::size_t>(index) >= directory_.size()) return false;
    const PakEntry& entry = directory_[static_cast<std::size_t>(index)];
    bytes.resize(std::min(static_cast<std::size_t>(entry.Length), limit));
    return ReadAt(archive_.Get(), entry.Position, bytes.data(), bytes.size()) ==
           static_cast<ssize_t>(bytes.size());
}

bool zebPAK::SaveFileFromPAK(int32_t index, const std::string& SaveToPath) {
    if (index < 0 || static_cast<std::size_t>(index) >= directory_.size())
        return Fail("The archive has no entry " + std::to_string(index));
    const PakEntry& entry = directory_[static_cast<std::size_t>(index)];

    // The file may have been cut short in place since its directory was read.
    struct stat now {};
    if (::fstat(archive_.Get(), &now) != 0)
        return Fail("Cannot read " + fileLoaded_ + ": " + Cause());
    if (entry.Position > now.st_size || entry.Length > now.st_size - entry.Position)
        return Fail("Entry " + std::to_string(index) + " reaches past the end of " + fileLoaded_);

    PakOutputFile out;
    std::string why;
    if (!out.Open(SaveToPath, archiveInfo_, why)) return Fail(why);
    const std::string cannotCopy =
        "Cannot copy entry " + std::to_string(index) + " of " + fileLoaded_ + " to " + SaveToPath;
    if (!CopyExtent(archive_.Get(), entry.Position, entry.Length, out.Descriptor(), why))
        return Fail(cannotCopy + ": " + why);
    if (!out.Commit()) return Fail(cannotCopy + ": " + Cause());
    lastError_.clear();
    return true;
}

std::string TrimmedEntryName(const std::string& nameField) {
    std::string name = nameField.substr(0, nameField.find('\0'));
    name.erase(name.find_last_not_of(' ') + 1);
    return name;
}
