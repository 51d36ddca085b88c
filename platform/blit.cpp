#include "platform/blit.h"

#include "platform/display_state.h"
#include "platform/surface_record.h"

#include <cstring>

namespace {
bool IsWholeSurface(const DxRect& r) {
    return r.left == 0 && r.top == 0 && r.right == 0 && r.bottom == 0;
}
} // namespace

bool BltFast(SurfaceHandle target, int32_t x, int32_t y, SurfaceHandle source, const DxRect& rect,
             bool useColorKey) {
    if (target == nullptr || source == nullptr) return false;
    DxRect r = rect;
    if (IsWholeSurface(r)) r = {0, 0, source->Width, source->Height};
    if (r.right <= r.left || r.bottom <= r.top) return false;
    if (r.left < 0 || r.top < 0 || r.right > source->Width || r.bottom > source->Height)
        return false;
    const int32_t w = r.right - r.left;
    const int32_t h = r.bottom - r.top;
    // 64-bit sums: a position near the 32-bit limits must be rejected, not wrap into the surface.
    if (x < 0 || y < 0 || int64_t{x} + w > target->Width || int64_t{y} + h > target->Height)
        return false;

    const bool keyed = useColorKey && source->HasColorKey;
    const uint16_t key = source->ColorKey;
    for (int32_t row = 0; row < h; ++row) {
        const uint16_t* from = source->Row(r.top + row) + r.left;
        uint16_t* to = target->Row(y + row) + x;
        if (!keyed) {
            std::memmove(to, from, static_cast<size_t>(w) * 2);
            continue;
        }
        for (int32_t col = 0; col < w; ++col)
            if (from[col] != key) to[col] = from[col];
    }
    return true;
}

void BltClipped(SurfaceHandle source, SurfaceHandle target, const DxRect& sourceRect, int x, int y,
                bool useColorKey) {
    DxRect r = sourceRect;
    const DxRect& clip = DX.BlitClip;
    // The width and height of the rectangle as passed; the first two cuts use x and y as passed.
    const int32_t w = r.right - r.left;
    const int32_t h = r.bottom - r.top;
    int32_t dx = x;
    int32_t dy = y;
    if (dx + w > clip.right) r.right = clip.right + r.left - dx;
    if (dy + h > clip.bottom) r.bottom = clip.bottom + r.top - dy;
    if (dx < clip.left) {
        r.left = clip.left + r.left - dx;
        dx = clip.left;
    }
    if (dy < clip.top) {
        r.top = clip.top + r.top - dy;
        dy = clip.top;
    }
    // A rectangle cut down to nothing must not turn into the all-zero "whole surface" one.
    if (IsWholeSurface(r) && !IsWholeSurface(sourceRect)) return;
    BltFast(target, dx, dy, source, r, useColorKey);
}

void ResetBlitClip() {
    DX.BlitClip = {0, 0, DX.ScreenWidth, DX.ScreenHeight};
}
