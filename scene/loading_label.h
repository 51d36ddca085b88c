#pragma once
// What the window shows while the table loads: "Loading..." near its top-left corner on black,
// in the letters of the table's own labels.

// Clears the back buffer and writes the label onto it. Needs the pictures loaded.
void DrawLoadingLabel();
