#pragma once
// The corner caption, bottom left: the game's name and its version. The table and its labels
// both keep clear of it.

#include "generated/version.h"

inline constexpr const char* TableCaption = "HEARTS " HEARTS_VERSION_STRING;
