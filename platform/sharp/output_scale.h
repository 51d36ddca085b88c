#pragma once
// Where the table's pixels land in the output when it is drawn at the output's own scale: the
// table (800 x 600, or 1024 x 768) fills the letterbox area, and an edge between table columns
// x - 1 and x lands at output column Left + round(x * AreaWidth / TableWidth). Every edge of
// every picture, fill and part of a picture is placed by the same rounding, so parts that meet
// on the table meet in the output, whatever the scale.

#include "platform/dx_types.h"

#include <cstdint>

struct OutputScale {
    DxRect Area{}; // the letterbox area, in output pixels
    int32_t TableWidth = 0;
    int32_t TableHeight = 0;

    // Output pixels from the area's corner to table column (row) edge `x` (`y`), rounded to
    // the nearest (halves up), left of the table too.
    int32_t Across(int32_t x) const { return Rounded(x, Area.right - Area.left, TableWidth); }
    int32_t Down(int32_t y) const { return Rounded(y, Area.bottom - Area.top, TableHeight); }
    double ScaleX() const { return double(Area.right - Area.left) / TableWidth; }
    double ScaleY() const { return double(Area.bottom - Area.top) / TableHeight; }
    // A table rectangle in output pixels.
    DxRect Placed(const DxRect& r) const {
        return {Area.left + Across(r.left), Area.top + Down(r.top), Area.left + Across(r.right),
                Area.top + Down(r.bottom)};
    }
    bool operator==(const OutputScale&) const = default;

  private:
    static int32_t Rounded(int32_t v, int32_t out, int32_t table) {
        const int64_t n = int64_t{v} * out * 2 + table, d = int64_t{table} * 2;
        return static_cast<int32_t>(n >= 0 ? n / d : -((-n + d - 1) / d));
    }
};
