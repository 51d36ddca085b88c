// The measures the sharp picture is judged by, on pictures whose answers are known: the same
// picture, one a little brighter (both measures have a closed form then), one moved by a pixel
// and one blurred; and the area filter that shrinks the screen to the table's size.

#include "picture_area.h"
#include "picture_quality.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <random>

namespace {

uint32_t Grey(int v) {
    return static_cast<uint32_t>(v) * 0x010101u;
}

Snapshot Filled(int width, int height, const std::function<uint32_t(int, int)>& colour) {
    Snapshot s;
    s.Width = width;
    s.Height = height;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            s.Pixels.push_back(colour(x, y));
    return s;
}

// Grey noise between 40 and 215, so that a brighter copy does not clip.
Snapshot Noise(int width, int height) {
    std::mt19937 random(7);
    std::uniform_int_distribution<int> level(40, 215);
    return Filled(width, height, [&](int, int) { return Grey(level(random)); });
}

Snapshot Brighter(const Snapshot& s, int by) {
    Snapshot b = s;
    for (uint32_t& p : b.Pixels)
        p += Grey(by);
    return b;
}

Snapshot MovedRight(const Snapshot& s) {
    return Filled(s.Width, s.Height, [&](int x, int y) {
        return s.Pixels[static_cast<size_t>(y) * s.Width + (x > 0 ? x - 1 : 0)];
    });
}

// Each pixel the mean of the three across it.
Snapshot Blurred(const Snapshot& s) {
    return Filled(s.Width, s.Height, [&](int x, int y) {
        int sum = 0;
        for (int dx = -1; dx <= 1; ++dx) {
            const int sx = std::clamp(x + dx, 0, s.Width - 1);
            sum += static_cast<int>(s.Pixels[static_cast<size_t>(y) * s.Width + sx] & 0xFF);
        }
        return Grey(sum / 3);
    });
}

TEST(PictureQuality, KnownPicturesGiveTheirKnownFigures) {
    const Snapshot noise = Noise(40, 30);
    const Snapshot flat = Filled(40, 30, [](int, int) { return Grey(100); });
    constexpr double Inf = INFINITY;
    // Flat pictures have no structure: their SSIM is the luminance term alone.
    const double flatSsim = (2 * 100.0 * 116 + 6.5025) / (100.0 * 100 + 116.0 * 116 + 6.5025);
    const double brighterPsnr = 20 * std::log10(255.0 / 16);
    struct Case {
        const char* Name;
        Snapshot A, B;
        double LeastPsnr, MostPsnr, LeastSsim, MostSsim;
    };
    const Case cases[] = {
        {"the same noise", noise, noise, Inf, Inf, 1, 1},
        {"a flat picture, brighter", flat, Brighter(flat, 16), brighterPsnr - 1e-9,
         brighterPsnr + 1e-9, flatSsim - 1e-9, flatSsim + 1e-9},
        {"noise, brighter", noise, Brighter(noise, 16), brighterPsnr - 1e-9, brighterPsnr + 1e-9,
         0.98, 0.9999},
        {"noise moved by a pixel", noise, MovedRight(noise), 0, 12, -0.2, 0.2},
        {"noise blurred", noise, Blurred(noise), 12, 20, 0.3, 0.8},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        const double psnr = Psnr(c.A, c.B), ssim = Ssim(c.A, c.B);
        EXPECT_GE(psnr, c.LeastPsnr);
        EXPECT_LE(psnr, c.MostPsnr);
        EXPECT_GE(ssim, c.LeastSsim);
        EXPECT_LE(ssim, c.MostSsim);
    }
    EXPECT_TRUE(std::isnan(Psnr(noise, Noise(30, 40)))) << "pictures of different sizes";
    EXPECT_TRUE(std::isnan(Ssim(Noise(10, 10), Noise(10, 10)))) << "smaller than a window";
}

TEST(PictureArea, ShrinkingAveragesWhatEachPixelCovers) {
    // Blocks of two by two come back as the blocks.
    const Snapshot blocks = Filled(8, 6, [](int x, int y) { return Grey(x / 2 * 40 + y / 2 * 9); });
    EXPECT_EQ(ShrinkByArea(blocks, 4, 3).Pixels,
              Filled(4, 3, [](int x, int y) { return Grey(x * 40 + y * 9); }).Pixels);

    // By 1.8, as 1920 x 1080 shows the table: light columns and a dark one in every nine
    // average as their share of each new pixel, and every old pixel counts as much as another.
    const Snapshot columns = Filled(9, 9, [](int x, int) { return Grey(x == 4 ? 0 : 180); });
    const Snapshot small = ShrinkByArea(columns, 5, 5);
    for (int y = 0; y < 5; ++y) {
        SCOPED_TRACE(y);
        // New pixel 2 covers old columns 3.6 to 5.4: 0.4 of column 3, all of 4, 0.4 of 5.
        EXPECT_EQ(small.Pixels[static_cast<size_t>(y) * 5 + 2], Grey(80));
        EXPECT_EQ(small.Pixels[static_cast<size_t>(y) * 5 + 0], Grey(180));
        EXPECT_EQ(small.Pixels[static_cast<size_t>(y) * 5 + 4], Grey(180));
    }
    const Snapshot noise = Noise(18, 9);
    const Snapshot shrunk = ShrinkByArea(noise, 10, 5);
    double before = 0, after = 0;
    for (uint32_t p : noise.Pixels)
        before += p & 0xFF;
    for (uint32_t p : shrunk.Pixels)
        after += p & 0xFF;
    EXPECT_NEAR(after / shrunk.Pixels.size(), before / noise.Pixels.size(), 0.5);

    // A part reaching past the picture is black there.
    const Snapshot part = Cut(blocks, 6, 4, 3, 3);
    EXPECT_EQ(part.Pixels[0], blocks.Pixels[4 * 8 + 6]);
    EXPECT_EQ(part.Pixels[2], 0u);
    EXPECT_EQ(part.Pixels[8], 0u);
}

} // namespace
