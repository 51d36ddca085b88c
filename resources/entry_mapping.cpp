/*
 * Translates between archive entry names and paths in the resource tree, both ways through the
 * ResourceFolders table. MapEntryName swaps a prefix for a folder, and EntryNameOfTreeFile swaps
 * it back. SafeFileName checks the bare file name in both directions.
 */
#include "resources/entry_mapping.h"

namespace {

// The explicit length 3 keeps the NUL in the set of refused characters. Two dots are refused
// anywhere, so "a..b" fails too.
bool SafeFileName(const std::string& name) {
    return !name.empty() && name != "." &&
           name.find_first_of(std::string("/\\\0", 3)) == name.npos && name.find("..") == name.npos;
}

} // namespace

EntryTarget MapEntryName(const std::string& nameField) {
    EntryTarget target;
    if (nameField.starts_with("dumm")) {
        target.Skip = SkipReason::Dummy;
        return target;
    }
    for (const ResourceFolder& folder : ResourceFolders) {
        if (!nameField.starts_with(folder.Prefix)) continue;
        std::string name = nameField.substr(std::char_traits<char>::length(folder.Prefix));
        // For a name of padding alone the search gives npos, and npos + 1 is 0: everything is
        // erased, and SafeFileName refuses the empty rest.
        name.erase(name.find_last_not_of(std::string(" \0", 2)) + 1);
        if (!SafeFileName(name)) {
            target.Skip = SkipReason::UnsafeName;
            return target;
        }
        target.Folder = folder.Folder;
        target.FileName = std::move(name);
        return target;
    }
    target.Skip = SkipReason::NoPrefix;
    return target;
}

bool IsBackgroundJpeg(const std::string& fileName) {
    return fileName == "Back_800x600.jpg" || fileName == "Back_1024x768.jpg";
}

// Cuts four characters without looking at them, so the name must end in ".jpg".
std::string BackgroundBitmapName(const std::string& jpegName) {
    return jpegName.substr(0, jpegName.size() - 4) + ".bmp";
}

// "res/Bitmaps/Back_800x600.bmp" gives "Bitmaps_Back_800x600.jpg".
std::string EntryNameOfTreeFile(const std::string& relativePath) {
    for (const ResourceFolder& folder : ResourceFolders) {
        const std::string folderPath = std::string(folder.Folder) + "/";
        if (!relativePath.starts_with(folderPath)) continue;
        std::string name = relativePath.substr(folderPath.size());
        if (!SafeFileName(name)) return "";
        // A converted background was never in the archive; its JPEG was.
        if (name.ends_with(".bmp")) {
            const std::string jpeg = name.substr(0, name.size() - 4) + ".jpg";
            if (IsBackgroundJpeg(jpeg)) name = jpeg;
        }
        return folder.Prefix + name;
    }
    return "";
}
