#pragma once
// The resource tree: the archive beside the program is unpacked into a fresh private temporary
// folder at every start, loaded into memory, and removed again before the first frame (and on
// every way out: errors and signals too).

#include "resources/entry_mapping.h"

#include <cstdint>
#include <string>
#include <vector>

// The archive's file name beside the program.
extern std::string ArchiveName;

// Turns the background JPEG into a Windows bitmap beside it. The platform layer supplies it,
// since decoding pictures is its business.
using PictureConverter = bool (*)(const std::string& jpegPath, const std::string& bmpPath);

// Unpacks AppDir + ArchiveName into a new private folder under $TMPDIR (or /tmp) and points
// ResourceRoot at it. A tree from an earlier call goes first; one is never reused. The background
// JPEGs ("Back_800x600.jpg", "Back_1024x768.jpg") are also converted by `convert` to ".bmp"
// beside them; both files stay. On failure (no archive, a broken one, a file that cannot be written
// or converted) nothing is left behind, ResourceRoot is "" and `error` says what went wrong. Until
// DeleteResourceTree the tree also goes at exit and on SIGINT, SIGTERM and SIGHUP.
bool UnpackResources(PictureConverter convert, std::string& error);
// Removes this run's tree, if there is one, clears ResourceRoot and puts back the signal
// handlers that were there before the unpacking. Safe to call more than once.
void DeleteResourceTree();

// A file of the tree as the player can find it: "Royal_QS.BMP in /usr/lib/games/hearts/res044.pak"
// for "<ResourceRoot>res/Royal/QS.BMP" while the tree is up; any other path as it is.
std::string ArchiveNameOfFile(const std::string& path);

struct SkippedEntry {
    int32_t Index = 0;
    std::string Name; // the whole name field
    SkipReason Reason = SkipReason::None;
};
// The entries the last UnpackResources wrote no file for, in directory order.
const std::vector<SkippedEntry>& SkippedEntries();
