#pragma once
// Fills every layout value for the chosen screen mode and card speed.

void SetUpTableLayout();

// The two kinds of layout numbers on the current screen. Many positions were drawn on a 1024x768
// grid: at 800x600 they are scaled by 0.78125 (ties to even), at 1024x768 they are used as they
// are. The others are plain 800x600 numbers, rescaled by 1.28 for 1024x768.
int GridValue(int design);
int FixedValue(int value);

// Where seat `spot` (0..3) plays its card, worked out afresh from the grid values.
void TableSpotPosition(int spot, int& x, int& y);
