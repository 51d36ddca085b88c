/*
 * Copies rectangles out of pictures and shrinks pictures by averaging areas. The shrinking works
 * out the weights once for each side, then multiplies a column weight by a row weight for each old
 * pixel under a new one. Both results are new pictures with a zero top byte in each shrunk pixel,
 * and the source is left as it was.
 */
#include "picture_area.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// Which old pixels one new pixel covers along one side, and by how much of each.
struct Span {
    int First = 0;
    std::vector<double> Weights; // summing to 1
};

// From 9 to 5 the step is 1.8, so new pixel 1 runs from 1.8 to 3.6. It starts at old pixel 1 and
// takes 0.2, 1 and 0.6 of three pixels, which divided by 1.8 gives about 0.11, 0.56 and 0.33.
std::vector<Span> Spans(int from, int to) {
    std::vector<Span> spans(static_cast<size_t>(to));
    const double step = static_cast<double>(from) / to;
    for (int i = 0; i < to; ++i) {
        const double begin = i * step, end = (i + 1) * step;
        Span& s = spans[static_cast<size_t>(i)];
        s.First = static_cast<int>(std::floor(begin));
        // Rounding can put the last end a hair above the old size; without the limit, ceil would
        // then add a pixel past the edge.
        const int last = std::min(from, static_cast<int>(std::ceil(end)));
        for (int k = s.First; k < last; ++k)
            s.Weights.push_back((std::min<double>(end, k + 1) - std::max<double>(begin, k)) / step);
    }
    return spans;
}

} // namespace

Snapshot Cut(const Snapshot& from, int x, int y, int width, int height) {
    Snapshot part;
    part.Width = width;
    part.Height = height;
    part.Pixels.assign(static_cast<size_t>(width) * height, 0);
    for (int row = 0; row < height; ++row)
        for (int col = 0; col < width; ++col) {
            // Each source position is tested on its own, so x and y may be negative; skipped
            // pixels keep the zero they were filled with.
            const int sx = x + col, sy = y + row;
            if (sx >= 0 && sy >= 0 && sx < from.Width && sy < from.Height)
                part.Pixels[static_cast<size_t>(row) * width + col] =
                    from.Pixels[static_cast<size_t>(sy) * from.Width + sx];
        }
    return part;
}

Snapshot ShrinkByArea(const Snapshot& from, int width, int height) {
    const std::vector<Span> across = Spans(from.Width, width), down = Spans(from.Height, height);
    Snapshot small;
    small.Width = width;
    small.Height = height;
    small.Pixels.resize(static_cast<size_t>(width) * height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const Span& sx = across[static_cast<size_t>(x)];
            const Span& sy = down[static_cast<size_t>(y)];
            double sum[3] = {0, 0, 0};
            for (size_t j = 0; j < sy.Weights.size(); ++j)
                for (size_t i = 0; i < sx.Weights.size(); ++i) {
                    const uint32_t p =
                        from.Pixels[static_cast<size_t>(sy.First + static_cast<int>(j)) *
                                        from.Width +
                                    static_cast<size_t>(sx.First + static_cast<int>(i))];
                    // The weights of each side sum to 1, so their products do too, and the sums
                    // need no division afterwards.
                    const double w = sx.Weights[i] * sy.Weights[j];
                    sum[0] += w * ((p >> 16) & 0xFF);
                    sum[1] += w * ((p >> 8) & 0xFF);
                    sum[2] += w * (p & 0xFF);
                }
            uint32_t out = 0;
            // Red goes in first and is shifted up twice, ending in bits 16 to 23.
            for (double c : sum)
                out = out << 8 | static_cast<uint32_t>(std::clamp(std::lround(c), 0L, 255L));
            small.Pixels[static_cast<size_t>(y) * width + x] = out;
        }
    return small;
}
