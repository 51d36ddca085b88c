#include "tools/mkres/key_clearance.h"

namespace {

// The range's edges: a colour is near the key while red and blue stay above the first and green
// below the second.
constexpr int RedBlueEdge = 200;
constexpr int GreenEdge = 120;

} // namespace

bool NearKey(Rgb c) {
    return c != Magenta && c.R > RedBlueEdge && c.B > RedBlueEdge && c.G < GreenEdge;
}

Rgb OutOfKeyRange(Rgb c) {
    if (!NearKey(c)) return c;
    const int red = c.R - RedBlueEdge, blue = c.B - RedBlueEdge, green = GreenEdge - c.G;
    if (blue <= red && blue <= green)
        c.B = RedBlueEdge;
    else if (red <= green)
        c.R = RedBlueEdge;
    else
        c.G = GreenEdge;
    return c;
}

RgbImage ClearOfKey(RgbImage image) {
    for (Rgb& p : image.Pixels)
        p = OutOfKeyRange(p);
    return image;
}
