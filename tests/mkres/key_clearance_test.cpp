// Card faces are moved out of the colours around the magenta key by the smallest step, and
// nothing else is touched: decks without such colours must come out exactly as rendered.

#include "tools/mkres/key_clearance.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <ostream>

// The channels are widened to int because a stream would print uint8_t values as characters.
void PrintTo(const Rgb& c, std::ostream* os) {
    *os << "(" << int{c.R} << ", " << int{c.G} << ", " << int{c.B} << ")";
}

// A colour is near the key when red and blue are above 200 and green is below 120, the key itself
// excepted. The channel with the shortest way to its edge moves onto that edge: {205, 60, 250} is
// 5, 60 and 50 away, so red drops to 200.
TEST(KeyClearance, MovesNearKeyColoursOutAlongTheShortestChannel) {
    const struct {
        const char* Why;
        Rgb In, Out;
    } cases[] = {
        {"a court robe's hot pink: blue is 4 above its edge", {255, 102, 204}, {255, 102, 200}},
        {"red is the closest", {205, 60, 250}, {200, 60, 250}},
        {"green is the closest", {240, 110, 235}, {240, 120, 235}},
        {"just inside on every side: a tie goes to blue", {201, 119, 201}, {201, 119, 200}},
        {"what the key's own guard left of the key", {255, 4, 255}, {255, 4, 200}},
        {"the key itself stays the key", {255, 0, 255}, {255, 0, 255}},
        {"red on the edge is outside", {200, 0, 255}, {200, 0, 255}},
        {"blue on the edge is outside", {255, 0, 200}, {255, 0, 200}},
        {"green on the edge is outside", {255, 120, 255}, {255, 120, 255}},
        {"white", {255, 255, 255}, {255, 255, 255}},
        {"a clubs' black", {10, 10, 10}, {10, 10, 10}},
        {"a hearts' red", {220, 20, 40}, {220, 20, 40}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(OutOfKeyRange(c.In), c.Out) << c.Why;
}

TEST(KeyClearance, EveryColourEndsOutsideAndOnlyNearKeyOnesChange) {
    // The ranges reach 20 steps beyond each edge, so both sides of all three edges are covered.
    for (int r = 180; r < 256; ++r)
        for (int g = 0; g < 140; ++g)
            for (int b = 180; b < 256; ++b) {
                const Rgb in{static_cast<uint8_t>(r), static_cast<uint8_t>(g),
                             static_cast<uint8_t>(b)};
                const Rgb out = OutOfKeyRange(in);
                // This holds for the pure key too: it does not count as near, so it takes the
                // unchanged branch below.
                ASSERT_FALSE(NearKey(out)) << r << "," << g << "," << b;
                if (!NearKey(in)) {
                    ASSERT_EQ(out, in);
                    continue;
                }
                // One channel moves, by no more than the nearest edge is away.
                const int step = std::abs(out.R - r) + std::abs(out.G - g) + std::abs(out.B - b);
                const int changed = (out.R != r) + (out.G != g) + (out.B != b);
                ASSERT_EQ(changed, 1) << r << "," << g << "," << b;
                // With only one channel changed, the sum is that channel's move. {255, 102, 204}
                // gives min(55, 4, 18) = 4, taken from blue.
                ASSERT_EQ(step, std::min({r - 200, b - 200, 120 - g})) << r << "," << g << "," << b;
            }
}

TEST(KeyClearance, APictureKeepsItsKeyAndItsOtherColours) {
    // Pixels (0, 0) and (2, 1) are left as the constructor made them, and the checks below expect
    // the key there.
    RgbImage face(3, 2);
    face.At(1, 0) = {255, 102, 204};
    face.At(2, 0) = {250, 250, 240};
    face.At(0, 1) = {0, 0, 0};
    face.At(1, 1) = {255, 4, 255};
    const RgbImage cleared = ClearOfKey(face);
    ASSERT_EQ(cleared.Width, 3);
    ASSERT_EQ(cleared.Height, 2);
    EXPECT_EQ(cleared.At(0, 0), Magenta);
    EXPECT_EQ(cleared.At(2, 1), Magenta);
    EXPECT_EQ(cleared.At(1, 0), (Rgb{255, 102, 200}));
    EXPECT_EQ(cleared.At(2, 0), (Rgb{250, 250, 240}));
    EXPECT_EQ(cleared.At(0, 1), (Rgb{0, 0, 0}));
    // Red and blue are both 55 above their edges and green is 116 below its own, so the tie goes
    // to blue.
    EXPECT_EQ(cleared.At(1, 1), (Rgb{255, 4, 200}));
}
