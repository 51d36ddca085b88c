#pragma once
// The game's three bitmap fonts: hand-writing for the score sheet, seven-segment digits for
// the clock, decorative capitals for the corner caption.

#include "tools/mkres/pak_file.h"

#include <string>
#include <vector>

std::vector<PakEntry> FontEntries();
