// The shared table pictures, checked where the game puts them on the 800x600 table.

#include "tests/mkres/built_archive.h"

#include <gtest/gtest.h>

namespace {
constexpr int SheetX = 156, SheetY = 4; // where the game draws the 800x600 score sheet
} // namespace

TEST(TablePictures, BackgroundsAreJpegsOfTheTableSizes) {
    const Size small = JpegSize(Entry("Bitmaps_Back_800x600.jpg"));
    EXPECT_EQ(small.Width, 800);
    EXPECT_EQ(small.Height, 600);
    const Size large = JpegSize(Entry("Bitmaps_Back_1024x768.jpg"));
    EXPECT_EQ(large.Width, 1024);
    EXPECT_EQ(large.Height, 768);
}

TEST(TablePictures, ScoreSheetHoldsEveryLineTheGameWrites) {
    const Bitmap sheet = ReadBmp(Entry("Bitmaps_Scorepage_800x600.bmp"));
    ASSERT_GT(sheet.Width, 0);
    EXPECT_LE(SheetX + sheet.Width, 800);
    EXPECT_LE(SheetY + sheet.Height, 600);
    EXPECT_EQ(sheet.At(0, 0), PureMagenta) << "rounded corner";
    // Text runs from x 208 (233 for partners) over up to 18 cells of 17 pixels; rows from the
    // heading at y 94 to the result at y 469, each 27 high.
    const int left = 208, right = 233 + 17 * 17 + 19, top = 94, bottom = 469 + 27;
    for (int y = top; y < bottom; y += 3)
        for (int x = left; x < right; x += 3)
            ASSERT_FALSE(KeyedAway(sheet.At(x - SheetX, y - SheetY)))
                << "hole in the sheet at table " << x << "," << y;
}

TEST(TablePictures, LargeScoreSheetFitsTheLargeTable) {
    const Bitmap small = ReadBmp(Entry("Bitmaps_Scorepage_800x600.bmp"));
    const Bitmap large = ReadBmp(Entry("Bitmaps_Scorepage.bmp"));
    // The same sheet, enlarged as the table is (1024 / 800).
    EXPECT_NEAR(large.Width, small.Width * 1.28, 1);
    EXPECT_NEAR(large.Height, small.Height * 1.28, 1);
    EXPECT_LE(large.Width, 1024);
    EXPECT_LE(large.Height, 768);
}

TEST(TablePictures, PenLinesLieOnTheSheetWhereTheGameDrawsThem) {
    const Bitmap sheet = ReadBmp(Entry("Bitmaps_Scorepage_800x600.bmp"));
    struct Placed {
        const char* File;
        int X, Y;
    };
    for (const Placed& line :
         {Placed{"Bitmaps_line_horz.bmp", 223, 117}, Placed{"Bitmaps_line_horz.bmp", 223, 430},
          Placed{"Bitmaps_line_vert.bmp", 336, 64}}) {
        SCOPED_TRACE(std::string(line.File) + " at " + std::to_string(line.X) + "," +
                     std::to_string(line.Y));
        const Bitmap pen = ReadBmp(Entry(line.File));
        int ink = 0;
        for (int y = 0; y < pen.Height; ++y)
            for (int x = 0; x < pen.Width; ++x) {
                if (KeyedAway(pen.At(x, y))) continue;
                ++ink;
                const int sx = line.X + x - SheetX, sy = line.Y + y - SheetY;
                ASSERT_TRUE(sx >= 0 && sy >= 0 && sx < sheet.Width && sy < sheet.Height);
                ASSERT_FALSE(KeyedAway(sheet.At(sx, sy))) << "ink off the sheet";
            }
        // A line of at least two pixels' thickness along its whole length.
        EXPECT_GE(ink, 2 * std::max(pen.Width, pen.Height));
    }
}

TEST(TablePictures, MousePointerHasItsTipInTheMiddle) {
    const Bitmap mouse = ReadBmp(Entry("Bitmaps_mouse.bmp"));
    ASSERT_EQ(mouse.Width, 32);
    ASSERT_EQ(mouse.Height, 32);
    // The game draws the picture 16 pixels up and left of the pointer's position.
    EXPECT_FALSE(KeyedAway(mouse.At(16, 16))) << "the hot spot must be on the pointer";
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x)
            if (x < 16 || y < 16) {
                EXPECT_TRUE(KeyedAway(mouse.At(x, y))) << x << "," << y;
            }
    EXPECT_EQ(mouse.At(31, 31), PureMagenta);
}
