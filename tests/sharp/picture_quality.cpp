/*
 * Scores how close two pictures are, either from their raw channel differences or from local
 * statistics of their luminance. For the second score, the luminance planes and their products all
 * go through the same Gaussian window, and the resulting means are combined into variances and a
 * covariance at each window position. Pictures that cannot be compared give NaN instead of an
 * error, and NaN fails any ordered comparison a test makes with it.
 */
#include "picture_quality.h"

#include <array>
#include <cmath>
#include <limits>
#include <vector>

namespace {

constexpr double Peak = 255;

// Also checks that each pixel vector has the length its size calls for, so the loops can index
// both pictures by one count.
bool SameSize(const Snapshot& a, const Snapshot& b) {
    return a.Width == b.Width && a.Height == b.Height &&
           a.Pixels.size() == static_cast<size_t>(a.Width) * a.Height &&
           b.Pixels.size() == a.Pixels.size();
}

int Channel(uint32_t pixel, int shift) {
    return static_cast<int>((pixel >> shift) & 0xFF);
}

std::vector<double> Luminance(const Snapshot& s) {
    std::vector<double> y(s.Pixels.size());
    for (size_t i = 0; i < y.size(); ++i)
        y[i] = 0.299 * Channel(s.Pixels[i], 16) + 0.587 * Channel(s.Pixels[i], 8) +
               0.114 * Channel(s.Pixels[i], 0);
    return y;
}

constexpr int Window = 11;
constexpr double Sigma = 1.5;

std::array<double, Window> GaussianWeights() {
    std::array<double, Window> w{};
    double sum = 0;
    for (int i = 0; i < Window; ++i) {
        // The distance from the middle entry runs from -5 to 5, which makes the weights symmetric.
        const double d = i - Window / 2;
        w[i] = std::exp(-d * d / (2 * Sigma * Sigma));
        sum += w[i];
    }
    // With weights that sum to 1, a flat plane keeps its value, and the variances in Ssim come out
    // right.
    for (double& v : w)
        v /= sum;
    return w;
}

// The weighted means of `plane` (width x height) over every whole window: the Gaussian run
// along the rows, then down the columns.
std::vector<double> WindowMeans(const std::vector<double>& plane, int width, int height) {
    static const std::array<double, Window> w = GaussianWeights();
    // Only whole windows count, so a 40 x 30 plane gives 30 x 20 means. Both sides must be at
    // least 11, which Ssim checks first.
    const int outW = width - Window + 1, outH = height - Window + 1;
    std::vector<double> across(static_cast<size_t>(outW) * height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < outW; ++x) {
            double sum = 0;
            for (int k = 0; k < Window; ++k)
                sum += w[k] * plane[static_cast<size_t>(y) * width + x + k];
            across[static_cast<size_t>(y) * outW + x] = sum;
        }
    // The Gaussian splits into a row pass and a column pass, so each mean costs 22 products
    // instead of 121. This pass reads the row results, which are outW wide but still have the full
    // height.
    std::vector<double> means(static_cast<size_t>(outW) * outH);
    for (int y = 0; y < outH; ++y)
        for (int x = 0; x < outW; ++x) {
            double sum = 0;
            for (int k = 0; k < Window; ++k)
                sum += w[k] * across[static_cast<size_t>(y + k) * outW + x];
            means[static_cast<size_t>(y) * outW + x] = sum;
        }
    return means;
}

std::vector<double> Product(const std::vector<double>& a, const std::vector<double>& b) {
    std::vector<double> p(a.size());
    for (size_t i = 0; i < a.size(); ++i)
        p[i] = a[i] * b[i];
    return p;
}

} // namespace

double Psnr(const Snapshot& a, const Snapshot& b) {
    // Two empty pictures pass the size check, but there would be no pixels to average over.
    if (!SameSize(a, b) || a.Pixels.empty()) return std::numeric_limits<double>::quiet_NaN();
    double squares = 0;
    for (size_t i = 0; i < a.Pixels.size(); ++i)
        for (int shift : {16, 8, 0}) {
            const double d = Channel(a.Pixels[i], shift) - Channel(b.Pixels[i], shift);
            squares += d * d;
        }
    // Equal pictures would otherwise divide by zero below.
    if (squares == 0) return std::numeric_limits<double>::infinity();
    // Three channels are counted per pixel. If every channel differs by 16, the mean is 256 and
    // the result is about 24.05 dB.
    const double mse = squares / (3.0 * static_cast<double>(a.Pixels.size()));
    return 10 * std::log10(Peak * Peak / mse);
}

double Ssim(const Snapshot& a, const Snapshot& b) {
    if (!SameSize(a, b) || a.Width < Window || a.Height < Window)
        return std::numeric_limits<double>::quiet_NaN();
    const std::vector<double> ya = Luminance(a), yb = Luminance(b);
    const int w = a.Width, h = a.Height;
    const std::vector<double> muA = WindowMeans(ya, w, h), muB = WindowMeans(yb, w, h);
    const std::vector<double> aa = WindowMeans(Product(ya, ya), w, h);
    const std::vector<double> bb = WindowMeans(Product(yb, yb), w, h);
    const std::vector<double> ab = WindowMeans(Product(ya, yb), w, h);
    // These come to 6.5025 and 58.5225. They keep the divisor above zero where both windows are
    // black or flat; two black windows then score exactly 1.
    const double c1 = (0.01 * Peak) * (0.01 * Peak), c2 = (0.03 * Peak) * (0.03 * Peak);
    double sum = 0;
    for (size_t i = 0; i < muA.size(); ++i) {
        const double ma = muA[i], mb = muB[i];
        // A variance is the mean of the squares less the square of the mean, and the covariance
        // follows the same pattern. This holds only because all five planes were averaged with the
        // same weights.
        const double varA = aa[i] - ma * ma, varB = bb[i] - mb * mb, cov = ab[i] - ma * mb;
        sum +=
            (2 * ma * mb + c1) * (2 * cov + c2) / ((ma * ma + mb * mb + c1) * (varA + varB + c2));
    }
    return sum / static_cast<double>(muA.size());
}
