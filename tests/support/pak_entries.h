#pragma once
// An archive read back entry by entry (the game's own, to change a few entries and write it
// again with BuildPak). Written from the format, not from the game's reader, so that what the
// tests build on does not lean on the code they try.

#include "support/pak_bytes.h"

#include <string>
#include <vector>

// The entries of the archive at `path` in directory order, each name up to its first NUL.
// Throws std::runtime_error when the file cannot be read or is no whole archive.
std::vector<FixtureEntry> ReadPakEntries(const std::string& path);
