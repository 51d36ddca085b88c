// Keyed blits copy whole runs of a row where the picture has no key pixel; the result must be
// the pixel-by-pixel copy that skips the key, whatever the picture and the rectangle.

#include "platform_fixture.h"

#include "platform/blit.h"
#include "platform/display_state.h"
#include "platform/surfaces.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

namespace {

// Checks BltFast and OpaqueCrossOf against answers worked out pixel by pixel. For blits, the
// target's pixels are read into a vector, the expected copy is made there, and the real blit must
// leave the surface with the same pixels. For crosses, no pixel of a keyed picture inside either
// rectangle may be the key. The random pictures come from fixed seeds, so a failing round can be
// run again.
constexpr uint16_t Key = Magenta565;

// What a keyed blit must do, one pixel at a time; false where the blit must refuse.
bool PlainBlit(SurfaceHandle target, int x, int y, SurfaceHandle source, DxRect r, bool keyed,
               std::vector<uint16_t>& expected) {
    const int tw = SurfaceWidth(target), th = SurfaceHeight(target);
    const int sw = SurfaceWidth(source), sh = SurfaceHeight(source);
    // All zeros stands for the whole picture. This has to come before the size check, which would
    // refuse such a rectangle as empty.
    if (r.left == 0 && r.top == 0 && r.right == 0 && r.bottom == 0) r = {0, 0, sw, sh};
    // Nothing is clipped: one column too many refuses the whole blit and leaves the expected
    // pixels alone. Touching the edge is allowed: on a target 64 wide, x = 60 takes 4 columns but
    // not 5.
    if (r.right <= r.left || r.bottom <= r.top || r.left < 0 || r.top < 0 || r.right > sw ||
        r.bottom > sh || x < 0 || y < 0 || x + (r.right - r.left) > tw ||
        y + (r.bottom - r.top) > th)
        return false;
    for (int row = r.top; row < r.bottom; ++row)
        for (int col = r.left; col < r.right; ++col) {
            const uint16_t p = ReadPixel(source, col, row);
            // With r.left = 2, r.top = 1 and the blit at (5, 3), source pixel (4, 1) lands at (7,
            // 3), which is index 3 * 64 + 7 = 199 in a target 64 wide.
            if (!keyed || p != Key)
                expected[static_cast<size_t>(y + row - r.top) * tw + x + col - r.left] = p;
        }
    return true;
}

// A picture whose rows are of every kind a keyed blit meets: key all along, key at the ends
// (rounded corners), holes inside, no key at all.
SurfaceHandle MixedPicture(std::mt19937& random, int w, int h) {
    SurfaceHandle s = CreateSurface(w, h);
    for (int y = 0; y < h; ++y) {
        const int kind = static_cast<int>(random() % 5);
        for (int x = 0; x < w; ++x) {
            uint16_t p = static_cast<uint16_t>(0x0100 + (random() % 7) * 0x0841);
            const int fromEdge = std::min(x, w - 1 - x);
            if (kind == 0) p = Key;
            // The depth is drawn anew for each pixel, so the ends are ragged: the outermost pixel
            // is always the key, the next in two cases of three, the third in one of three.
            if (kind == 1 && fromEdge < 1 + static_cast<int>(random() % 3)) p = Key;
            if (kind == 2 && random() % 4 == 0) p = Key;
            WritePixel(s, x, y, p);
        }
    }
    SetSurfaceColorKey(s, 2);
    return s;
}

TEST(KeyedBlit, EveryPictureAndRectangleGivesThePlainCopy) {
    std::mt19937 random(20240611);
    for (int round = 0; round < 400; ++round) {
        SCOPED_TRACE(round);
        const int w = 1 + static_cast<int>(random() % 40), h = 1 + static_cast<int>(random() % 30);
        SurfaceHandle source = MixedPicture(random, w, h);
        SurfaceHandle target = CreateSurface(64, 48);
        FillSurfaceRect(target, {}, 0x1234);
        DxRect r{};
        if (random() % 4 != 0) {
            // Left runs from -1 to w - 1 and the width from 0 to w + 1, so rectangles that start
            // outside, are empty or reach past the right edge all turn up beside good ones.
            r.left = static_cast<int32_t>(random() % (w + 1)) - 1;
            r.top = static_cast<int32_t>(random() % (h + 1)) - 1;
            r.right = r.left + static_cast<int32_t>(random() % (w + 2));
            r.bottom = r.top + static_cast<int32_t>(random() % (h + 2));
        }
        const int x = static_cast<int>(random() % 70) - 3, y = static_cast<int>(random() % 52) - 3;
        const bool keyed = random() % 5 != 0;
        // Read before either copy is made, so both start from the same pixels. After a refusal it
        // still holds the untouched target, and the comparison then proves that a refused blit
        // wrote nothing.
        std::vector<uint16_t> expected = PixelsOf(target);
        const bool drawn = PlainBlit(target, x, y, source, r, keyed, expected);
        EXPECT_EQ(BltFast(target, x, y, source, r, keyed), drawn);
        ASSERT_EQ(PixelsOf(target), expected);
        ReleaseSurface(source);
        ReleaseSurface(target);
    }
}

// The rows are worked out once; a picture that is drawn on afterwards, or keyed anew, must not
// be copied from what they said before.
TEST(KeyedBlit, PicturesChangedAfterKeyingAreCopiedAsTheyAreNow) {
    std::mt19937 random(7);
    SurfaceHandle source = CreateSurface(12, 6);
    FillSurfaceRect(source, {}, 0x0421);
    SetSurfaceColorKey(source, 2);
    SurfaceHandle target = CreateSurface(20, 10);
    // The changes pile up on one source. Black comes last because its zero at (7, 1) is how the
    // loop tells which key holds; the magenta left by the earlier changes must then be copied like
    // any other colour.
    const struct {
        const char* Name;
        void (*Change)(SurfaceHandle);
    } changes[] = {
        {"a key pixel written into a solid row", [](SurfaceHandle s) { WritePixel(s, 5, 2, Key); }},
        {"a key run filled in",
         [](SurfaceHandle s) {
             FillSurfaceRect(s, {2, 4, 9, 5}, Key);
         }},
        {"a picture blitted onto it",
         [](SurfaceHandle s) {
             SurfaceHandle patch = CreateSurface(3, 3);
             FillSurfaceRect(patch, {}, Key);
             BltFast(s, 0, 0, patch, {}, false);
             ReleaseSurface(patch);
         }},
        {"black made the key",
         [](SurfaceHandle s) {
             WritePixel(s, 7, 1, 0);
             SetSurfaceColorKey(s, 1);
         }},
    };
    for (const auto& change : changes) {
        SCOPED_TRACE(change.Name);
        FillSurfaceRect(target, {}, 0x7777);
        BltFast(target, 1, 1, source, {}, true); // the rows as they were
        change.Change(source);
        // Without a second fill, pixels left by the first blit would still show where the source
        // now has its key.
        FillSurfaceRect(target, {}, 0x7777);
        std::vector<uint16_t> expected = PixelsOf(target);
        const uint16_t key = ReadPixel(source, 7, 1) == 0 ? 0 : Key;
        for (int yy = 0; yy < 6; ++yy)
            for (int xx = 0; xx < 12; ++xx)
                if (ReadPixel(source, xx, yy) != key)
                    expected[static_cast<size_t>(yy + 1) * 20 + xx + 1] = ReadPixel(source, xx, yy);
        ASSERT_TRUE(BltFast(target, 1, 1, source, {}, true));
        EXPECT_EQ(PixelsOf(target), expected);
    }
    ReleaseSurface(source);
    ReleaseSurface(target);
}

bool Inside(const DxRect& r, int x, int y) {
    return x >= r.left && x < r.right && y >= r.top && y < r.bottom;
}

bool Empty(const DxRect& r) {
    return r.right <= r.left || r.bottom <= r.top;
}

TEST(OpaqueCross, EveryPixelOfTheCrossIsDrawnAndTheCardShapeGivesItsCross) {
    // A card with corners cut by two, one and one pixels, as the decks have them.
    SurfaceHandle card = CreateSurface(10, 8);
    FillSurfaceRect(card, {}, 0x2222);
    for (const auto& [x, y] :
         {std::pair{0, 0}, {1, 0}, {0, 1}, {9, 0}, {8, 0}, {9, 1}, {0, 7}, {9, 7}})
        WritePixel(card, x, y, Key);
    SetSurfaceColorKey(card, 2);
    // Rows 2 to 6 have no key pixel, which gives Wide its top 2 and bottom 7; columns 2 to 7 have
    // none from top to bottom, which gives Tall its left 2 and right 8. Right and bottom are
    // exclusive.
    const OpaqueCross c = OpaqueCrossOf(card);
    EXPECT_EQ(c.Wide.left, 0);
    EXPECT_EQ(c.Wide.top, 2);
    EXPECT_EQ(c.Wide.right, 10);
    EXPECT_EQ(c.Wide.bottom, 7);
    EXPECT_EQ(c.Tall.left, 2);
    EXPECT_EQ(c.Tall.top, 0);
    EXPECT_EQ(c.Tall.right, 8);
    EXPECT_EQ(c.Tall.bottom, 8);

    // Whatever the picture, nothing in the cross is ever the key.
    std::mt19937 random(99);
    for (int round = 0; round < 200; ++round) {
        SurfaceHandle s = MixedPicture(random, 1 + static_cast<int>(random() % 20),
                                       1 + static_cast<int>(random() % 20));
        const OpaqueCross cross = OpaqueCrossOf(s);
        for (int y = 0; y < SurfaceHeight(s); ++y) {
            for (int x = 0; x < SurfaceWidth(s); ++x) {
                // An empty cross would pass here too; the exact edges are held by the card above.
                if (Inside(cross.Wide, x, y) || Inside(cross.Tall, x, y)) {
                    ASSERT_NE(ReadPixel(s, x, y), Key) << round << ": " << x << "," << y;
                }
            }
        }
        ReleaseSurface(s);
    }
    ReleaseSurface(card);
}

TEST(OpaqueCross, HollowPicturesHaveNoneAndUnkeyedOnesAreWhole) {
    SurfaceHandle frame = CreateSurface(10, 8);
    FillSurfaceRect(frame, {}, 0x0F0F);
    FillSurfaceRect(frame, {2, 2, 8, 6}, Key);
    SetSurfaceColorKey(frame, 2);
    const OpaqueCross hollow = OpaqueCrossOf(frame);
    // The hole takes columns 2 to 7 of rows 2 to 5. Tall must be empty even though the columns at
    // the sides are solid.
    EXPECT_TRUE(Empty(hollow.Tall));
    EXPECT_EQ(hollow.Wide.bottom - hollow.Wide.top, 2) << "the two full rows at the top";

    SurfaceHandle plain = CreateSurface(5, 4);
    FillSurfaceRect(plain, {}, Key);
    // No colour key was set on this picture, so its magenta pixels count as opaque and the cross
    // covers all 5 x 4.
    const OpaqueCross whole = OpaqueCrossOf(plain);
    EXPECT_EQ(whole.Wide.right, 5);
    EXPECT_EQ(whole.Tall.bottom, 4);
    ReleaseSurface(frame);
    ReleaseSurface(plain);
}

} // namespace
