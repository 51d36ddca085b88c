#pragma once
// The game's three bitmap fonts: hand-writing for the score sheet, seven-segment digits for
// the clock, decorative capitals for the corner caption.

#include "tools/mkres/pak_file.h"

#include <string>
#include <vector>

std::vector<PakEntry> FontEntries();

// The same strips for the sharp archive, `scale` times larger (cells of 19 * scale by
// 27 * scale in the same grid), with alpha.
std::vector<PakEntry> HdFontEntries(int scale);
