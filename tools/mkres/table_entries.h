#pragma once
// The "Bitmaps_" folder: the cloth backgrounds, the score sheets, the pen lines, the pointer.

#include "tools/mkres/pak_file.h"

#include <vector>

std::vector<PakEntry> TableEntries();

// The same pictures for the sharp archive, `scale` times larger.
std::vector<PakEntry> HdTableEntries(int scale);
