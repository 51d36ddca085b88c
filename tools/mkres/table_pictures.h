#pragma once
// The shared pictures of the table: the score sheet shown after each deal, the two pen lines
// drawn on it, and the mouse pointer.
//
// The sheet lies at (156, 4) on the 800x600 table; the game writes its heading at y 94, deal
// rows every 31 pixels from y 125, the totals at y 438 and the result at y 469, from x 208, and
// draws the lines at (223, 117), (223, 430) and, for partners, (336, 64). The 1024x768 table
// shows the same sheet with the same writing, moved to (262, 110).

#include "tools/mkres/font_face.h"
#include "tools/mkres/rgb_image.h"
#include "tools/mkres/rgba_image.h"

inline constexpr int ScoreSheetWidth = 488;
inline constexpr int ScoreSheetHeight = 560;

RgbImage DrawScoreSheet(const FontFace& titleFont);
RgbImage DrawHorizontalLine(); // 270 x 4
RgbImage DrawVerticalLine();   // 4 x 400
RgbImage DrawMousePointer();   // 32 x 32, tip at (16, 16)

// The same pictures `scale` times larger for the sharp archive, transparent around them.
RgbaImage DrawSharpScoreSheet(const FontFace& titleFont, int scale);
RgbaImage DrawSharpHorizontalLine(int scale);
RgbaImage DrawSharpVerticalLine(int scale);
RgbaImage DrawSharpMousePointer(int scale);
