#pragma once
// Where the program lives and where this run's resource tree was unpacked.

#include <string>

// The program's own folder, ending with '/'; res044.pak is read from here.
extern std::string AppDir;
// The folder of the program at `exePath`, ending with a single '/'.
std::string ProgramFolderOf(const std::string& exePath);
// The folder of the running program (from /proc/self/exe); "" when it cannot be read.
std::string ProgramFolder();

// The private folder (ending with '/') that holds this run's "res/..." tree while it exists.
extern std::string ResourceRoot;
