#pragma once
// Which file of the resource tree an archive entry becomes. The archive has no folders: an entry's
// name starts with the folder's prefix ("Sounds_CARD_FLIP.WAV" is "res/Sounds/CARD_FLIP.WAV").

#include <array>
#include <string>

struct ResourceFolder {
    const char* Prefix;
    const char* Folder;
};

// The top of the tree; the folders below live in it.
inline constexpr const char* ResourceTopFolder = "res";
// The tree's folders in the order they are made. No prefix begins another.
inline constexpr std::array<ResourceFolder, 7> ResourceFolders = {{
    {"fntFonts_", "res/fntFonts"},
    {"Sounds_", "res/Sounds"},
    {"Bitmaps_", "res/Bitmaps"},
    {"Royal_", "res/Royal"},
    {"Roya2_", "res/Roya2"},
    {"Roya3_", "res/Roya3"},
    {"Alten_", "res/Alten"}, // the deck for the 1024x768 table
}};

enum class SkipReason {
    None,       // the entry is written
    Dummy,      // the name starts with "dumm": a placeholder the archive may carry
    NoPrefix,   // no folder prefix: nowhere to put it
    UnsafeName, // the file name would leave its folder, or is empty or not one name
};

struct EntryTarget {
    SkipReason Skip = SkipReason::None;
    std::string Folder;   // relative to the tree's root, e.g. "res/Sounds"
    std::string FileName; // e.g. "CARD_FLIP.WAV"
};

// Maps an entry's whole 56-byte name field. The file name is the rest after the prefix, without
// the trailing padding (NULs and blanks); it is refused when it is empty, holds '/', '\\', ".."
// or a NUL followed by anything but padding, or is ".".
EntryTarget MapEntryName(const std::string& nameField);

// The table's backgrounds come as JPEG entries ("Back_800x600.jpg"); the unpacking converts each
// to a bitmap of the same name ("Back_800x600.bmp") beside it, which the picture loader reads.
bool IsBackgroundJpeg(const std::string& fileName);
std::string BackgroundBitmapName(const std::string& jpegName);

// The other way round: the entry name ("Royal_QS.BMP") of a file of the tree given relative to
// its root ("res/Royal/QS.BMP"), a converted background's JPEG entry for its bitmap; "" for a
// path that is in none of the folders.
std::string EntryNameOfTreeFile(const std::string& relativePath);
