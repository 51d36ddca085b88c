/*
 * Cuts paths and archive entry names down by searching for the last separator or dot, without
 * touching the disk.
 */
#include "shell/file_name_parts.h"

#include "resources/zeb_pak.h"

std::string GetFileName(const std::string& StringFilePath) {
    std::string rest = StringFilePath;
    if (auto slash = rest.rfind('/'); slash != std::string::npos) rest.erase(0, slash + 1);
    if (auto backslash = rest.rfind('\\'); backslash != std::string::npos)
        rest.erase(0, backslash + 1);
    return rest;
}

std::string GetFileExtension(const std::string& StringFile) {
    auto dot = StringFile.rfind('.');
    if (dot == std::string::npos) return "";
    return StringFile.substr(dot + 1, 3);
}

std::string ProposedSaveName(const std::string& entryName) {
    std::string base = GetFileName(TrimmedEntryName(entryName));
    // No slash is left in the base by now, but "a/.." still comes out as "..", which names a
    // folder.
    if (base == "." || base == "..") return "";
    return base;
}
