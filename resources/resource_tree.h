#pragma once
// The resource tree: the archive beside the program is unpacked into a fresh private temporary
// folder at every start, loaded into memory, and removed again before the first frame (and on
// every way out: errors and signals too).

#include <string>

// The archive's file name beside the program.
extern std::string ArchiveName;

// Turns the background JPEG into a Windows bitmap beside it. The platform layer supplies it,
// since decoding pictures is its business.
using PictureConverter = bool (*)(const std::string& jpegPath, const std::string& bmpPath);

// Unpacks AppDir + ArchiveName into a new private folder and points ResourceRoot at it.
// On failure nothing is left behind and `error` says what went wrong.
bool UnpackResources(PictureConverter convert, std::string& error);
// Removes this run's tree, if there is one. Safe to call more than once.
void DeleteResourceTree();
