#pragma once
// Parts of pictures and pictures made smaller, for comparing what the screen shows at the
// output's scale with what the game drew at the table's.

#include "support/screen_snapshot.h"

// The rectangle (x, y, width, height) of `from`; black where it reaches outside.
Snapshot Cut(const Snapshot& from, int x, int y, int width, int height);

// `from` shrunk to width x height by an area (box) filter: each new pixel is the mean of the
// old pixels it covers, parts of pixels counted by the part they cover, so a scale that is not
// a whole number (1.8) weighs every old pixel as much as any other.
Snapshot ShrinkByArea(const Snapshot& from, int width, int height);
