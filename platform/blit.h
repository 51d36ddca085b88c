#pragma once
// The one way drawing reaches a surface: a fast rectangle copy that rejects what does not fit,
// and the clipped blit in front of it that keeps every sprite inside the blit clip rectangle.

#include "platform/dx_types.h"

// Copies `rect` of `source` (all zero: the whole source) to (x, y) of `target`, skipping the
// source's key colour when `useColorKey` is set and the source has a key. Nothing is drawn, and
// false comes back, when the rectangle is empty or inverted, or reaches outside either surface,
// or a surface is missing.
bool BltFast(SurfaceHandle target, int32_t x, int32_t y, SurfaceHandle source, const DxRect& rect,
             bool useColorKey);

// Cuts `sourceRect` so that the copy at (x, y) stays inside DX.BlitClip, then BltFast. A blit
// that is still rejected draws nothing and is not reported.
void BltClipped(SurfaceHandle source, SurfaceHandle target, const DxRect& sourceRect, int x, int y,
                bool useColorKey);

// BlitClip := the whole back buffer.
void ResetBlitClip();

// The parts of `source` that a keyed blit draws on every pixel, as a cross of two rectangles
// in the source's own pixels: Wide spans the whole width over the rows that are drawn edge to
// edge, Tall all rows over the columns every row draws. A picture drawn over another hides
// these parts of it for certain. An empty rectangle where there is no such part.
struct OpaqueCross {
    DxRect Wide{};
    DxRect Tall{};
};
OpaqueCross OpaqueCrossOf(SurfaceHandle source);
