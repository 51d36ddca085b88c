// The fast blit's accept/reject rules and the clipped blit in front of it, checked on pixels.

#include "platform_fixture.h"

#include "platform/blit.h"
#include "platform/display.h"
#include "platform/display_state.h"
#include "platform/input.h"
#include "platform/surfaces.h"

#include <climits>

namespace {
// Rect is in source coordinates, while X and Y give the top-left corner on the target. Drawn is
// both the expected return value and whether any pixel may change.
struct FastCase {
    const char* Name;
    DxRect Rect;
    // Kept at 32 bits so that a case can sit next to the integer limit: INT32_MAX - 5 plus a width
    // of 20 does not fit, and a sum that wrapped to a negative number would look as if it lay
    // inside the target.
    int32_t X, Y;
    bool Drawn;
};

// A 20 x 10 source onto a 100 x 50 target.
const FastCase FastCases[] = {
    {"all-zero rectangle is the whole source", {0, 0, 0, 0}, 0, 0, true},
    {"part of the source", {5, 2, 15, 8}, 10, 10, true},
    {"exact fit at the far corner", {0, 0, 20, 10}, 80, 40, true},
    {"one column past the right edge", {0, 0, 20, 10}, 81, 40, false},
    {"one row past the bottom edge", {0, 0, 20, 10}, 80, 41, false},
    {"negative x", {0, 0, 5, 5}, -1, 0, false},
    {"negative y", {0, 0, 5, 5}, 0, -1, false},
    {"wider than the source", {0, 0, 21, 10}, 0, 0, false},
    {"starts before the source", {-1, 0, 5, 5}, 0, 0, false},
    {"empty", {5, 0, 5, 5}, 0, 0, false},
    {"inverted", {6, 0, 5, 5}, 0, 0, false},
    {"inverted vertically", {0, 6, 5, 5}, 0, 0, false},
    {"whole source reaching past the edge", {0, 0, 0, 0}, 90, 0, false},
    {"whole source at a negative position", {0, 0, 0, 0}, -1, 0, false},
    {"position that would wrap around", {0, 0, 20, 10}, INT32_MAX - 5, 0, false},
};
} // namespace

TEST(BltFast, AcceptsOnlyRectanglesInsideBothSurfaces) {
    for (const FastCase& c : FastCases) {
        SCOPED_TRACE(c.Name);
        SurfaceHandle source = PatternSurface(20, 10);
        SurfaceHandle target = SolidSurface(100, 50, 0x1234);
        // Copied before the blit, so that both outcomes can be compared with the untouched target.
        const auto before = PixelsOf(target);
        EXPECT_EQ(BltFast(target, c.X, c.Y, source, c.Rect, false), c.Drawn);
        if (c.Drawn) {
            DxRect r = c.Rect;
            // Spells out the all-zero rectangle for the pixel checks below. Testing right alone is
            // enough, because a drawn rectangle starts at 0 or later and is not empty, so its
            // right edge is above 0.
            if (r.right == 0) r = {0, 0, 20, 10};
            for (int y = 0; y < r.bottom - r.top; ++y)
                for (int x = 0; x < r.right - r.left; ++x)
                    ASSERT_EQ(ReadPixel(target, c.X + x, c.Y + y),
                              PatternColor(r.left + x, r.top + y));
            // Nothing outside the destination rectangle changed.
            int changed = 0;
            const auto after = PixelsOf(target);
            for (size_t i = 0; i < after.size(); ++i)
                changed += after[i] != before[i];
            // For the rectangle from (5, 2) to (15, 8) this is 10 * 6 = 60. The count works only
            // while the pattern does not contain the target's fill colour 0x1234, since such a
            // pixel would not count as changed.
            EXPECT_EQ(changed, (r.right - r.left) * (r.bottom - r.top));
        } else {
            // A rejected blit draws nothing at all; the part that would have fitted is not drawn
            // either.
            EXPECT_EQ(PixelsOf(target), before);
        }
        ReleaseSurface(source);
        ReleaseSurface(target);
    }
}

TEST(BltFast, MissingSurfacesDrawNothing) {
    SurfaceHandle s = SolidSurface(4, 4, 1);
    // The empty braces make an all-zero rectangle, meaning the whole source, so the null surface
    // is the only reason left to refuse.
    EXPECT_FALSE(BltFast(nullptr, 0, 0, s, {}, false));
    EXPECT_FALSE(BltFast(s, 0, 0, nullptr, {}, false));
    ReleaseSurface(s);
}

TEST(ColorKey, KeyedBlitsSkipTheKeyColourOnly) {
    // Mode is set on the sprite and UseKey is passed with each blit; a pixel is skipped only if
    // both call for it.
    struct KeyCase {
        int Mode;
        bool UseKey;
        bool MagentaDrawn;
        bool BlackDrawn;
    };
    const KeyCase cases[] = {
        {2, true, false, true}, // magenta key
        {2, false, true, true}, // key set but not asked for
        {1, true, true, false}, // black key
        {3, true, true, true},  // unknown mode: no key
        {0, true, true, true},
    };
    for (const KeyCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "mode " << c.Mode << " key " << c.UseKey);
        SurfaceHandle sprite = SolidSurface(3, 1, Rgb565(0, 255, 0));
        // The sprite's three pixels are magenta, black and green: one for each possible key, and
        // one that has to be drawn in every case.
        WritePixel(sprite, 0, 0, Magenta565);
        WritePixel(sprite, 1, 0, 0);
        SetSurfaceColorKey(sprite, c.Mode);
        SurfaceHandle target = SolidSurface(3, 1, 0x1111);
        // Skipped key pixels do not make the blit fail; it still returns true.
        ASSERT_TRUE(BltFast(target, 0, 0, sprite, {}, c.UseKey));
        // A skipped pixel shows the target's own 0x1111, which differs from all three sprite
        // colours.
        EXPECT_EQ(ReadPixel(target, 0, 0), c.MagentaDrawn ? Magenta565 : 0x1111);
        EXPECT_EQ(ReadPixel(target, 1, 0), c.BlackDrawn ? 0 : 0x1111);
        EXPECT_EQ(ReadPixel(target, 2, 0), Rgb565(0, 255, 0));
        ReleaseSurface(sprite);
        ReleaseSurface(target);
    }
}

TEST(ColorKey, MagentaKeyIsRedPlusBlueMask) {
    // In 565 format red fills the top five bits, 0xF800, and blue the low five, 0x001F; the green
    // bits between them stay zero.
    EXPECT_EQ(Magenta565, 0xF81F);
}

namespace {
// An empty Shown means the sprite must leave no trace, since no pixel can lie inside a rectangle
// of zero width.
struct ClipCase {
    const char* Name;
    DxRect Source;
    int X, Y;
    // The back-buffer area that must show the sprite, and the sprite pixel at its corner.
    DxRect Shown;
    // What is cut off at the left or top moves the source corner by the same amount. At X = -20
    // the first 20 columns are lost, so the pixel at screen column 0 comes from source column 20.
    int SourceX, SourceY;
};

// Parts of a 60 x 40 sprite sheet on the 800 x 600 back buffer: the whole 40 x 20 corner, and a
// 20 x 10 piece from its middle.
constexpr DxRect Corner{0, 0, 40, 20};
// Its corner is not at the sheet's origin, so the cut has to be added to the source position
// rather than replace it: at X = -5 the first column shown is 10 + 5 = 15, and at Y = -3 the first
// row is 5 + 3 = 8.
constexpr DxRect Piece{10, 5, 30, 15};
const ClipCase ClipCases[] = {
    {"inside", Corner, 100, 100, {100, 100, 140, 120}, 0, 0},
    {"half beyond the right edge", Corner, 780, 100, {780, 100, 800, 120}, 0, 0},
    {"half beyond the left edge", Corner, -20, 100, {0, 100, 20, 120}, 20, 0},
    {"half beyond the top edge", Corner, 100, -10, {100, 0, 140, 10}, 0, 10},
    {"half beyond the bottom edge", Corner, 100, 590, {100, 590, 140, 600}, 0, 0},
    {"beyond the top-left corner", Corner, -30, -15, {0, 0, 10, 5}, 30, 15},
    {"beyond the bottom-right corner", Corner, 790, 595, {790, 595, 800, 600}, 0, 0},
    {"wholly beyond the right edge", Corner, 810, 100, {}, 0, 0},
    {"wholly beyond the left edge", Corner, -50, 100, {}, 0, 0},
    {"wholly beyond the bottom edge", Corner, 100, 600, {}, 0, 0},
    {"wholly above the top edge", Corner, 100, -20, {}, 0, 0},
    {"piece inside", Piece, 50, 50, {50, 50, 70, 60}, 10, 5},
    {"piece beyond the right edge", Piece, 790, 50, {790, 50, 800, 60}, 10, 5},
    {"piece beyond the left edge", Piece, -5, 50, {0, 50, 15, 60}, 15, 5},
    {"piece beyond the bottom edge", Piece, 50, 596, {50, 596, 70, 600}, 10, 5},
    {"piece beyond the top edge", Piece, 50, -3, {50, 0, 70, 7}, 10, 8},
};
} // namespace

TEST_F(DisplayTest, ClippedBlitCutsAtTheBackBufferEdges) {
    SurfaceHandle sprite = PatternSurface(60, 40);
    for (const ClipCase& c : ClipCases) {
        SCOPED_TRACE(c.Name);
        // Refilled for each case, or the sprite from the previous one would still be there and
        // fail the background check.
        FillSurfaceRect(BackBuffer(), {}, Background);
        BltClipped(sprite, BackBuffer(), c.Source, c.X, c.Y, false);
        for (int y = 0; y < 600; ++y)
            for (int x = 0; x < 800; ++x) {
                const bool inside = x >= c.Shown.left && x < c.Shown.right && y >= c.Shown.top &&
                                    y < c.Shown.bottom;
                const uint16_t want =
                    inside ? PatternColor(c.SourceX + x - c.Shown.left, c.SourceY + y - c.Shown.top)
                           : Background;
                // ASSERT stops at the first wrong pixel; a misplaced sprite could otherwise print
                // thousands of failures.
                ASSERT_EQ(ReadPixel(BackBuffer(), x, y), want) << "at " << x << "," << y;
            }
    }
    ReleaseSurface(sprite);
}

// An all-zero rectangle goes through without being cut, so it is drawn only if the whole surface
// fits. The same 40 x 20 area written out as a rectangle would be clipped instead. The first
// checks also rely on the fixture supplying a back buffer already filled with Background.
TEST_F(DisplayTest, WholeSurfaceRectangleDrawsUnclippedOrNotAtAll) {
    SurfaceHandle sprite = PatternSurface(40, 20);
    BltClipped(sprite, BackBuffer(), {}, 0, 0, false);
    EXPECT_EQ(ReadPixel(BackBuffer(), 39, 19), PatternColor(39, 19));
    EXPECT_EQ(ReadPixel(BackBuffer(), 40, 19), Background);

    // At a negative position, or reaching past the edge, the whole-surface blit is rejected.
    for (auto [x, y] : {std::pair{-1, 50}, std::pair{50, -1}, std::pair{780, 50}}) {
        FillSurfaceRect(BackBuffer(), {}, Background);
        BltClipped(sprite, BackBuffer(), {}, x, y, false);
        // Compares the entire buffer, because a blit that was wrongly accepted could have written
        // anywhere in it.
        EXPECT_EQ(PixelsOf(BackBuffer()), std::vector<uint16_t>(800 * 600, Background))
            << x << "," << y;
    }
    ReleaseSurface(sprite);
}

TEST_F(DisplayTest, ClipRectangleInsideTheBufferIsKept) {
    // The clip is shared display state and may be smaller than the buffer; clipping must respect
    // it and not widen it to the full 800 x 600.
    DX.BlitClip = {100, 100, 200, 200};
    SurfaceHandle sprite = PatternSurface(40, 20);
    BltClipped(sprite, BackBuffer(), {0, 0, 40, 20}, 90, 190, false);
    // At (90, 190) the clip removes ten columns on the left and ten rows at the bottom. What
    // remains covers (100, 190) to (130, 200) and starts at source pixel (10, 0).
    EXPECT_EQ(ReadPixel(BackBuffer(), 100, 190), PatternColor(10, 0));
    EXPECT_EQ(ReadPixel(BackBuffer(), 129, 199), PatternColor(39, 9));
    EXPECT_EQ(ReadPixel(BackBuffer(), 99, 190), Background);
    // The clip's right and bottom edges are exclusive: row 199 is drawn and row 200 is not.
    EXPECT_EQ(ReadPixel(BackBuffer(), 100, 200), Background);

    // Cut down to nothing at the clip's far corner: the all-zero rectangle that results must
    // not be taken for "the whole sprite".
    FillSurfaceRect(BackBuffer(), {}, Background);
    BltClipped(sprite, BackBuffer(), {0, 0, 10, 10}, 200, 200, false);
    // Taken for the whole sprite, the empty remainder would paint 40 x 20 pixels at (200, 200),
    // well inside the buffer, and this comparison would catch it.
    EXPECT_EQ(PixelsOf(BackBuffer()), std::vector<uint16_t>(800 * 600, Background));
    ReleaseSurface(sprite);
}

TEST_F(DisplayTest, ColourKeyedSpriteLeavesKeyPixelsAlone) {
    SurfaceHandle sprite = SolidSurface(4, 4, Rgb565(255, 255, 0));
    WritePixel(sprite, 1, 1, Magenta565);
    SetSurfaceColorKey(sprite, 2);
    BltClipped(sprite, BackBuffer(), {0, 0, 4, 4}, 10, 10, true);
    EXPECT_EQ(ReadPixel(BackBuffer(), 11, 11), Background);
    EXPECT_EQ(ReadPixel(BackBuffer(), 10, 10), Rgb565(255, 255, 0));
    // The sprite still has its key set, but this call does not ask for it, so the magenta pixel
    // now covers the background.
    BltClipped(sprite, BackBuffer(), {0, 0, 4, 4}, 10, 10, false);
    EXPECT_EQ(ReadPixel(BackBuffer(), 11, 11), Magenta565);
    ReleaseSurface(sprite);
}

TEST_F(DisplayTest, ClearBackBufferMakesItBlack) {
    ClearBackBuffer();
    EXPECT_EQ(PixelsOf(BackBuffer()), std::vector<uint16_t>(800 * 600, 0));
}
