#pragma once
// Pieces of the paths and entry names the extractor window shows and proposes.

#include <string>

// What follows the last '/' and then the last '\' of the rest: "a/b\c.pcx" gives "c.pcx".
std::string GetFileName(const std::string& StringFilePath);
// Up to three characters after the last '.', or "" when the name has no '.'.
std::string GetFileExtension(const std::string& StringFile);
// The file name to propose when an entry is saved: the entry's own base name, never a name that
// could lead out of the folder the player picks ("" when nothing usable is left).
std::string ProposedSaveName(const std::string& entryName);
