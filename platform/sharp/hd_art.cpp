#include "platform/hd_art.h"

#include "platform/surfaces/surface_record.h"
#include "resources/entry_mapping.h"
#include "resources/zeb_pak.h"

#include <map>

namespace {

// One PNG of the archive is never more than this: the largest twin, a background at four times
// 1024 x 768, compresses to a few megabytes.
constexpr int32_t LargestEntry = 64 << 20;

struct HdArchive {
    zebPAK Pak;
    // Entry indices by name, without the name field's padding.
    std::map<std::string, int32_t> Entries;
    std::map<std::string, std::shared_ptr<HdPicture>> Read;
    std::vector<std::shared_ptr<const HdPicture>> Found;
};
HdArchive Archive;

// "Royal_Royal_QS.BMP" -> "Royal_Royal_QS" (then ".png", or ".jpg" for an opaque picture).
std::string TwinEntryStem(const std::string& treeFile) {
    std::string entry = EntryNameOfTreeFile(treeFile);
    const std::size_t dot = entry.find_last_of('.');
    if (entry.empty() || dot == std::string::npos) return "";
    return entry.substr(0, dot);
}

} // namespace

bool OpenHdArt(const std::string& archive, std::string& problem) {
    CloseHdArt();
    if (!Archive.Pak.OpenQ2Pak(archive)) {
        problem = Archive.Pak.LastError();
        return false;
    }
    for (int32_t i = 0; i <= Archive.Pak.NumEntrys(); ++i)
        Archive.Entries[TrimmedEntryName(Archive.Pak.EntryName(i))] = i;
    return true;
}

bool HdArtOpen() {
    return !Archive.Pak.FileLoaded().empty();
}

void CloseHdArt() {
    Archive = HdArchive{};
}

namespace {
std::shared_ptr<HdPicture> TwinOf(const std::string& treeFile) {
    if (!HdArtOpen()) return nullptr;
    const std::string stem = TwinEntryStem(treeFile);
    std::string name = stem + ".png";
    if (!stem.empty() && !Archive.Entries.contains(name)) name = stem + ".jpg";
    if (const auto read = Archive.Read.find(name); read != Archive.Read.end()) return read->second;
    const auto entry = Archive.Entries.find(name);
    if (entry == Archive.Entries.end()) return nullptr;
    const int32_t length = Archive.Pak.EntrySize(entry->second);
    if (length <= 0 || length > LargestEntry) return nullptr;
    auto picture = std::make_shared<HdPicture>();
    picture->Entry = name;
    picture->Index = entry->second;
    picture->Length = length;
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
    if (twin != nullptr && twin->ClassicWidth == 0) {
        twin->ClassicWidth = surface->Width;
        twin->ClassicHeight = surface->Height;
    }
    surface->Hd = twin;
}

bool ReadHdPicture(const HdPicture& picture, std::vector<unsigned char>& bytes) {
    // The reader's own read: by position from the file it opened once, changing nothing, so the
    // threads that make the pictures read side by side.
    return HdArtOpen() && Archive.Pak.ReadEntry(picture.Index, bytes);
}

bool HdPictureIsOpaque(const HdPicture& picture) {
    return picture.Entry.ends_with(".jpg");
}

const std::vector<std::shared_ptr<const HdPicture>>& FoundHdPictures() {
    return Archive.Found;
}
