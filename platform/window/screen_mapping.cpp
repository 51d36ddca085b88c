/*
 * Integer geometry between window and back buffer: LetterboxRect yields the picture's area, and
 * MapCursorToBackBuffer uses such an area to take a pointer back.
 */
#include "platform/window/screen_mapping.h"

DxRect LetterboxRect(int outW, int outH, int bufW, int bufH) {
    if (outW <= 0 || outH <= 0 || bufW <= 0 || bufH <= 0) return {};
    const int64_t ow = outW, oh = outH, bw = bufW, bh = bufH;
    int64_t w = ow, h = oh;
    // Whichever side runs out first decides the scale; the other gets the bars. Rounded to the
    // nearest pixel so that an exact multiple stays exact.
    if (ow * bh <= oh * bw)
        h = (ow * bh * 2 + bw) / (bw * 2);
    else
        w = (oh * bw * 2 + bh) / (bh * 2);
    // For 800x600 in 1920x1080 the height decides: w is 1440, left is 240, and the area runs from
    // 240 to 1680.
    const int32_t left = static_cast<int32_t>((ow - w) / 2);
    const int32_t top = static_cast<int32_t>((oh - h) / 2);
    return {left, top, left + static_cast<int32_t>(w), top + static_cast<int32_t>(h)};
}

void MapCursorToBackBuffer(int32_t cursorX, int32_t cursorY, const DxRect& area, int bufW, int bufH,
                           bool scale, int32_t& x, int32_t& y) {
    const int64_t dx = int64_t{cursorX} - area.left;
    const int64_t dy = int64_t{cursorY} - area.top;
    const int64_t aw = int64_t{area.right} - area.left;
    const int64_t ah = int64_t{area.bottom} - area.top;
    // An empty area, as LetterboxRect returns for a size of zero, would otherwise divide by zero
    // below.
    if (!scale || aw <= 0 || ah <= 0) {
        x = static_cast<int32_t>(dx);
        y = static_cast<int32_t>(dy);
        return;
    }
    // With that area, cursor 960 gives dx 720, and 720 * 800 / 1440 is 400.
    x = static_cast<int32_t>(dx * bufW / aw);
    y = static_cast<int32_t>(dy * bufH / ah);
}

int32_t ClampToBounds(int32_t v, int32_t lo, int32_t hi) {
    if (v < lo) return lo;
    if (v > hi) return hi;
    return v;
}
