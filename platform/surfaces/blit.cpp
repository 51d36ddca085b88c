#include "platform/blit.h"

#include "platform/display_state.h"
#include "platform/frame_recording.h"
#include "platform/surfaces/surface_record.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace {
bool IsWholeSurface(const DxRect& r) {
    return r.left == 0 && r.top == 0 && r.right == 0 && r.bottom == 0;
}

// The pixels of a row that are not the key, between two different surfaces. Written as a
// choice per pixel rather than a jump, so that the compiler does many pixels at once.
void CopyUnkeyed(uint16_t* __restrict to, const uint16_t* __restrict from, int32_t count,
                 uint16_t key) {
    for (int32_t col = 0; col < count; ++col) {
        const uint16_t pixel = from[col];
        to[col] = pixel == key ? to[col] : pixel;
    }
}

} // namespace

void CopyRectangle(DxSurface& target, int32_t x, int32_t y, DxSurface& source, const DxRect& r,
                   bool useColorKey) {
    const int32_t w = r.right - r.left;
    const int32_t h = r.bottom - r.top;
    target.PixelsChanged();
    if (!useColorKey || !source.HasColorKey) {
        for (int32_t row = 0; row < h; ++row)
            std::memmove(target.Row(y + row) + x, source.Row(r.top + row) + r.left,
                         static_cast<size_t>(w) * 2);
        return;
    }
    const uint16_t key = source.ColorKey;
    const std::vector<KeyedRow>& rows = KeyedRowsOf(source);
    for (int32_t row = 0; row < h; ++row) {
        // Only the row's drawn pixels inside the rectangle, as columns of the source.
        const KeyedRow& k = rows[static_cast<size_t>(r.top + row)];
        const int32_t first = std::max(k.First, r.left);
        const int32_t last = std::min(k.Last, r.right);
        if (first >= last) continue;
        const uint16_t* from = source.Row(r.top + row) + first;
        uint16_t* to = target.Row(y + row) + x + (first - r.left);
        if (k.Solid) {
            std::memmove(to, from, static_cast<size_t>(last - first) * 2);
            continue;
        }
        if (&source == &target) {
            for (int32_t col = 0; col < last - first; ++col)
                if (from[col] != key) to[col] = from[col];
        } else {
            CopyUnkeyed(to, from, last - first, key);
        }
    }
}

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
    if (!NoteBlit(*target, x, y, *source, r, useColorKey))
        CopyRectangle(*target, x, y, *source, r, useColorKey);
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

OpaqueCross OpaqueCrossOf(SurfaceHandle source) {
    if (source == nullptr) return {};
    if (!source->HasColorKey) {
        const DxRect whole{0, 0, source->Width, source->Height};
        return {whole, whole};
    }
    KeyedRowsOf(*source);
    return {source->OpaqueWide, source->OpaqueTall};
}
