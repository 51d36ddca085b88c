/*
 * Paints the cloth from three layers: blurred white noise kept at table resolution, random strokes
 * kept at output resolution, and mottling computed for each pixel from lattice noise. The last
 * loop joins them under a light that fades away from a centre. One generator supplies the grain
 * first and the strokes after it, so adding or reordering draws changes the whole picture. The
 * number of draws does not depend on `scale`, which is why a larger cloth shows the same pattern.
 */
#include "tools/mkres/baize.h"

#include "tools/mkres/prng.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// The slope is zero at 0 and at 1, so neighbouring noise cells meet without a visible crease.
double Smooth(double t) {
    return t * t * (3 - 2 * t);
}

// Smoothly interpolated lattice noise in [0, 1), cells of `cell` pixels.
double ValueNoise(double x, double y, double cell, uint64_t seed) {
    const double fx = x / cell, fy = y / cell;
    // Floor rather than a plain cast, because coordinates can be slightly negative: at scale 2 the
    // first pixel centre is 0.5 / 2 - 0.5 = -0.25, which belongs to cell -1 with a positive
    // fraction.
    const auto ix = static_cast<int64_t>(std::floor(fx)), iy = static_cast<int64_t>(std::floor(fy));
    const double tx = Smooth(fx - ix), ty = Smooth(fy - iy);
    const double a = HashToUnit(ix, iy, seed), b = HashToUnit(ix + 1, iy, seed);
    const double c = HashToUnit(ix, iy + 1, seed), d = HashToUnit(ix + 1, iy + 1, seed);
    return (a + (b - a) * tx) * (1 - ty) + (c + (d - c) * tx) * ty;
}

// Bilinear sampling of a field of the table's pixels at a point in them.
float Sample(const std::vector<float>& field, int width, int height, double x, double y) {
    // Pixel centres of an enlarged cloth can lie just outside the table, so they are pulled onto
    // the border; the last row and column then blend with themselves.
    const double cx = std::clamp(x, 0.0, width - 1.0), cy = std::clamp(y, 0.0, height - 1.0);
    const int x0 = static_cast<int>(cx), y0 = static_cast<int>(cy);
    const int x1 = std::min(x0 + 1, width - 1), y1 = std::min(y0 + 1, height - 1);
    const auto tx = static_cast<float>(cx - x0), ty = static_cast<float>(cy - y0);
    const auto at = [&](int fx, int fy) { return field[static_cast<size_t>(fy) * width + fx]; };
    return (at(x0, y0) * (1 - tx) + at(x1, y0) * tx) * (1 - ty) +
           (at(x0, y1) * (1 - tx) + at(x1, y1) * tx) * ty;
}

} // namespace

RgbImage DrawBaize(int width, int height, uint64_t seed, int scale) {
    const size_t count = static_cast<size_t>(width) * height;
    Prng rng(seed);

    // Fuzz: white noise softened by a 3x3 blur, so single pixels do not sparkle.
    std::vector<float> grain(count), fuzz(count, 0.0f);
    for (float& g : grain)
        g = static_cast<float>(rng.Uniform() - 0.5);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            float sum = 0;
            int n = 0;
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx) {
                    const int sx = x + dx, sy = y + dy;
                    if (sx < 0 || sy < 0 || sx >= width || sy >= height) continue;
                    // The centre counts twice, giving a total weight of 10 inside the picture but
                    // 5 in a corner; dividing by the weight actually used keeps the borders from
                    // losing contrast.
                    sum +=
                        grain[static_cast<size_t>(sy) * width + sx] * (dx == 0 && dy == 0 ? 2 : 1);
                    n += dx == 0 && dy == 0 ? 2 : 1;
                }
            fuzz[static_cast<size_t>(y) * width + x] = sum / n;
        }

    // Fibres: short strokes, some lighter and some darker than the cloth, in every direction;
    // one output pixel thick, so they stay fine hairs on a larger cloth.
    const int outW = width * scale, outH = height * scale;
    std::vector<float> fibres(static_cast<size_t>(outW) * outH, 0.0f);
    // One stroke per 18 table pixels, not output pixels, so the density holds at every scale.
    const size_t fibreCount = count / 18;
    for (size_t i = 0; i < fibreCount; ++i) {
        const double x0 = rng.Between(0, width), y0 = rng.Between(0, height);
        const double angle = rng.Between(0, M_PI);
        const double length = rng.Between(2.0, 7.0);
        const float strength = static_cast<float>(rng.Between(-1.0, 1.0));
        // Steps of 0.7 output pixels leave no gaps along the stroke, though one pixel may be hit
        // twice and take the strength twice.
        for (double t = 0; t <= length; t += 0.7 / scale) {
            const auto x = static_cast<int>((x0 + t * std::cos(angle)) * scale);
            const auto y = static_cast<int>((y0 + t * std::sin(angle)) * scale);
            if (x < 0 || y < 0 || x >= outW || y >= outH) continue;
            fibres[static_cast<size_t>(y) * outW + x] += strength;
        }
    }

    RgbImage out(outW, outH);
    // The light's centre sits a little above the middle, so the lower corners are slightly farther
    // than `reach` and darkest: r is about 1.04 on an 800x600 table.
    const double cx = width / 2.0, cy = height * 0.45;
    const double reach = std::hypot(width / 2.0, height / 2.0);
    for (int oy = 0; oy < outH; ++oy)
        for (int ox = 0; ox < outW; ++ox) {
            // The output pixel's centre, in pixels of the table.
            const double x = (ox + 0.5) / scale - 0.5, y = (oy + 0.5) / scale - 0.5;
            // Only the fibres are indexed by output pixel; fuzz and mottling use table coordinates
            // and so keep their size relative to the cards.
            const size_t i = static_cast<size_t>(oy) * outW + ox;
            // The weights add up to 1, so the result stays between -0.5 and 0.5; separate seeds
            // keep the three layers from repeating one another.
            const double mottle = 0.55 * ValueNoise(x, y, 170, seed + 1) +
                                  0.30 * ValueNoise(x, y, 60, seed + 2) +
                                  0.15 * ValueNoise(x, y, 19, seed + 3) - 0.5;
            const double r = std::hypot(x - cx, y - cy) / reach;
            const double lamp = 1.10 - 0.42 * r * r;
            // The clamp limits crossing strokes to a change of 0.12 in the light factor.
            const double light =
                lamp * (1 + 0.16 * mottle + 0.30 * Sample(fuzz, width, height, x, y) +
                        0.06 * std::clamp(fibres[i], -2.0f, 2.0f));
            // Lighter cloth turns a little yellower, darker a little bluer, as felt does.
            const double warm = 0.5 + 3 * mottle;
            out.At(ox, oy) = KeySafe({ToByte(static_cast<float>(light * (22 + 8 * warm))),
                                      ToByte(static_cast<float>(light * 112)),
                                      ToByte(static_cast<float>(light * (52 - 6 * warm)))});
        }
    return out;
}
