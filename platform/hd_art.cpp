/*
 * Finds and reads the large twins of the table's pictures in one PAK archive that stays open.
 * OpenHdArt checks the header, then the directory, and keeps the entries by name. TwinOf turns a
 * tree file into an entry name and hands out one shared HdPicture per entry, which AttachHdPicture
 * hangs on a surface; the entry's bytes are read only by ReadHdPicture. All of this rests on the
 * one Archive record, so after CloseHdArt lookups find nothing until an archive is opened again.
 */
#include "platform/hd_art.h"

#include "platform/surface_record.h"
#include "resources/entry_mapping.h"
#include "resources/pak_directory.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <map>

namespace {

// One PNG of the archive is never more than this: the largest twin, a background at four times
// 1024 x 768, compresses to a few megabytes.
constexpr int32_t LargestEntry = 64 << 20;

struct HdArchive {
    int File = -1;
    // By name, without the name field's padding.
    std::map<std::string, PakEntry> Entries;
    // Twins already handed out, by entry name, kept writable so that the classic size can be
    // filled in later. Found holds the same objects as const, in the order they were first asked
    // for.
    std::map<std::string, std::shared_ptr<HdPicture>> Read;
    std::vector<std::shared_ptr<const HdPicture>> Found;
};
HdArchive Archive;

// Loops because pread may return fewer bytes than asked for. An interrupted call is tried again;
// reaching the end of the file before `count` bytes is a failure.
bool ReadAt(int file, int64_t position, unsigned char* into, std::size_t count) {
    while (count > 0) {
        const ssize_t got = pread(file, into, count, static_cast<off_t>(position));
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) return false;
        into += got;
        position += got;
        count -= static_cast<std::size_t>(got);
    }
    return true;
}

std::string TrimmedName(const std::string& field) {
    return field.substr(0, field.find('\0'));
}

// "Royal_Royal_QS.BMP" -> "Royal_Royal_QS" (then ".png", or ".jpg" for an opaque picture).
std::string TwinEntryStem(const std::string& treeFile) {
    std::string entry = EntryNameOfTreeFile(treeFile);
    const std::size_t dot = entry.find_last_of('.');
    if (entry.empty() || dot == std::string::npos) return "";
    return entry.substr(0, dot);
}

bool Refuse(std::string& problem, const std::string& why) {
    CloseHdArt();
    problem = why;
    return false;
}

} // namespace

bool OpenHdArt(const std::string& archive, std::string& problem) {
    CloseHdArt();
    Archive.File = open(archive.c_str(), O_RDONLY | O_CLOEXEC);
    if (Archive.File < 0) return Refuse(problem, archive + ": " + std::strerror(errno));
    struct stat about {};
    if (fstat(Archive.File, &about) != 0 || !S_ISREG(about.st_mode))
        return Refuse(problem, archive + " is not a regular file");
    unsigned char header[PakHeaderSize];
    PakDirectoryExtent extent;
    std::string why;
    if (!ReadAt(Archive.File, 0, header, sizeof header) ||
        !ParsePakHeader(header, sizeof header, about.st_size, extent, why))
        return Refuse(problem, archive + " is " + (why.empty() ? "not a PAK archive" : why));
    // Sized from the header only once ParsePakHeader, which is given the file's real size, has
    // accepted it.
    std::vector<unsigned char> directory(extent.Bytes());
    std::vector<PakEntry> entries;
    if (!ReadAt(Archive.File, extent.Offset, directory.data(), directory.size()) ||
        !ParsePakEntries(directory.data(), extent.Count(), about.st_size, entries, why))
        return Refuse(problem, archive + " is " + (why.empty() ? "cut short" : why));
    for (PakEntry& entry : entries)
        Archive.Entries[TrimmedName(entry.Name)] = entry;
    return true;
}

bool HdArtOpen() {
    return Archive.File >= 0;
}

void CloseHdArt() {
    if (Archive.File >= 0) close(Archive.File);
    // Pictures already handed out live on through their shared pointers, but ReadHdPicture refuses
    // them while no archive is open.
    Archive = HdArchive{};
}

namespace {
std::shared_ptr<HdPicture> TwinOf(const std::string& treeFile) {
    if (!HdArtOpen()) return nullptr;
    const std::string stem = TwinEntryStem(treeFile);
    std::string name = stem + ".png";
    // The PNG wins when the archive holds both.
    if (!stem.empty() && !Archive.Entries.contains(name)) name = stem + ".jpg";
    if (const auto read = Archive.Read.find(name); read != Archive.Read.end()) return read->second;
    const auto entry = Archive.Entries.find(name);
    // An entry that is missing, empty or over 64 MiB gets no HdPicture, so ReadHdPicture can size
    // its buffer from Length.
    if (entry == Archive.Entries.end() || entry->second.Length <= 0 ||
        entry->second.Length > LargestEntry)
        return nullptr;
    auto picture = std::make_shared<HdPicture>();
    picture->Entry = name;
    picture->Position = entry->second.Position;
    picture->Length = entry->second.Length;
    Archive.Read.emplace(name, picture);
    Archive.Found.push_back(picture);
    return picture;
}

} // namespace

std::shared_ptr<const HdPicture> FindHdPicture(const std::string& treeFile) {
    return TwinOf(treeFile);
}

void AttachHdPicture(SurfaceHandle surface, const std::string& treeFile) {
    if (surface == nullptr) return;
    const std::shared_ptr<HdPicture> twin = TwinOf(treeFile);
    // A width of 0 means that no surface has set the size yet. Later surfaces of another size
    // leave it alone, and the presenter draws those from their own pixels.
    if (twin != nullptr && twin->ClassicWidth == 0) {
        twin->ClassicWidth = surface->Width;
        twin->ClassicHeight = surface->Height;
    }
    surface->Hd = twin;
}

bool ReadHdPicture(const HdPicture& picture, std::vector<unsigned char>& bytes) {
    if (!HdArtOpen()) return false;
    bytes.resize(static_cast<std::size_t>(picture.Length));
    // pread: the threads that make the pictures read side by side.
    return ReadAt(Archive.File, picture.Position, bytes.data(), bytes.size());
}

bool HdPictureIsOpaque(const HdPicture& picture) {
    return picture.Entry.ends_with(".jpg");
}

const std::vector<std::shared_ptr<const HdPicture>>& FoundHdPictures() {
    return Archive.Found;
}
