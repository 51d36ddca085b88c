#pragma once
// A picture of the X screen as the tests read it, and the colours the game's screens are told
// apart by.

#include <cstdint>
#include <vector>

struct Rgb {
    int r = 0, g = 0, b = 0;
};

// The green table cloth, black (the root window, the bars), white (a card face, the dialog).
inline bool IsBaize(Rgb c) {
    return c.g > c.r + 40 && c.g > c.b + 30;
}
inline bool IsBlack(Rgb c) {
    return c.r + c.g + c.b < 60;
}
inline bool IsWhite(Rgb c) {
    return c.r > 200 && c.g > 200 && c.b > 200;
}

struct Snapshot {
    int Width = 0;
    int Height = 0;
    std::vector<uint32_t> Pixels; // 0xRRGGBB, row after row
    // Black outside the picture.
    Rgb At(int x, int y) const;
};
