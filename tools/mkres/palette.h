#pragma once
// Colours shared by pictures that are drawn on top of each other: the font strips mix their
// soft edges into the colour they will stand on.

#include "tools/mkres/rgb_image.h"

inline constexpr Rgb BaizeGreen{25, 106, 47}; // the cloth's average under the clock and caption
inline constexpr Rgb Paper{251, 247, 232};    // the score sheet
inline constexpr Rgb PenBlue{22, 38, 128};    // the score sheet's writing and lines
inline constexpr Rgb RuleBlue{168, 196, 226}; // the printed rules of the sheet
inline constexpr Rgb MarginRed{214, 96, 96};
inline constexpr Rgb SheetRed{150, 22, 32}; // the sheet's printed heading band
