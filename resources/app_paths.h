#pragma once
// Where the program lives and where this run's resource tree was unpacked.

#include <string>

// The program's own folder, ending with '/'; res044.pak is read from here.
extern std::string AppDir;
// The private folder (ending with '/') that holds this run's "res/..." tree while it exists.
extern std::string ResourceRoot;
