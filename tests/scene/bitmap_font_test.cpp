// Text from a font strip: positions, widths, the cells of the strip, clipping and failures.

#include "platform_fixture.h"

#include "platform/display_state.h"
#include "platform/shutdown.h"
#include "platform/surfaces.h"
#include "scene/bitmap_font.h"
#include "support/shutdown_record.h"

#include <algorithm>
#include <array>
#include <filesystem>

namespace {
constexpr int CellW = 19, CellH = 27, Columns = 20;
constexpr uint16_t TargetColor = 0x0842;

// Like the game's strips: cells for the codes 32..127, the rest of the last row magenta. Every
// pixel of cell n has the colour CellColor(n), except the cell's centre, which is magenta.
uint16_t CellColor(int n) {
    return static_cast<uint16_t>(0x1000 + n);
}

std::string WriteStrip(const TempFolder& folder, int rows, const std::string& name) {
    SurfaceHandle strip = SolidSurface(CellW * Columns, CellH * rows, Magenta565);
    for (int n = 0; n < std::min(Columns * rows, 96); ++n) {
        const int left = (n % Columns) * CellW, top = (n / Columns) * CellH;
        FillSurfaceRect(strip, {left, top, left + CellW, top + CellH}, CellColor(n));
        WritePixel(strip, left + 9, top + 13, Magenta565);
    }
    const std::string path = folder.Path + name;
    SaveSurfaceBmp(strip, path);
    ReleaseSurface(strip);
    return path;
}

class FontTest : public ::testing::Test {
  protected:
    TempFolder Folder;
    std::string StripPath = Folder.Path + "strip.bmp";
    clsDXBitmapFont Font;
    SurfaceHandle Target = nullptr;
    std::vector<std::string> Messages;

    void SetUp() override {
        RecordShutdownsIn(Messages);
        DX = DisplayState{};
        Font.CreateSpriteFromFile(WriteStrip(Folder, 5, "strip.bmp"), CellW, CellH, Columns, false);
        Font.SetTransColor(2);
        Target = SolidSurface(400, 100, TargetColor);
        DX.BlitClip = {0, 0, 400, 100};
    }
    void TearDown() override {
        ReleaseSurface(Target);
        StopRecordingShutdowns();
        ForgetPictures();
    }
    // The columns of row y that were drawn into.
    std::vector<int> DrawnColumns(int y) {
        std::vector<int> xs;
        for (int x = 0; x < 400; ++x)
            if (ReadPixel(Target, x, y) != TargetColor) xs.push_back(x);
        return xs;
    }
};
} // namespace

TEST_F(FontTest, GlyphsAdvanceByTheCellWidthLessTwo) {
    Font.XPos = 5;
    Font.YPos = 10;
    Font.DrawText(Target, "AB", true);
    EXPECT_TRUE(Messages.empty());
    EXPECT_EQ(Font.TotalWidth, 3 * 17);
    EXPECT_EQ(ReadPixel(Target, 5, 10), CellColor('A' - 32));
    EXPECT_EQ(ReadPixel(Target, 5 + 16, 10), CellColor('A' - 32));
    EXPECT_EQ(ReadPixel(Target, 5 + 17, 10), CellColor('B' - 32)); // B overlaps A's last 2
    EXPECT_EQ(ReadPixel(Target, 5 + 9, 10 + 13), TargetColor);     // A's keyed centre
    EXPECT_EQ(ReadPixel(Target, 5, 9), TargetColor);
    EXPECT_EQ(ReadPixel(Target, 5, 10 + 27), TargetColor);
}

TEST_F(FontTest, StringCoversFromXPosToItsLastCell) {
    for (int n : {1, 2, 5, 12}) {
        FillSurfaceRect(Target, {}, TargetColor);
        Font.XPos = 5;
        Font.YPos = 0;
        Font.DrawText(Target, std::string(n, 'H'), true);
        const auto xs = DrawnColumns(0);
        ASSERT_FALSE(xs.empty());
        EXPECT_EQ(xs.front(), 5) << n;
        EXPECT_EQ(xs.back(), 5 + 17 * (n - 1) + 18) << n;
        EXPECT_EQ(static_cast<int>(xs.size()), 17 * (n - 1) + 19) << n; // no gaps
        EXPECT_EQ(Font.TotalWidth, (n + 1) * 17);
    }
}

TEST_F(FontTest, EmptyStringDrawsNothing) {
    Font.XPos = 5;
    Font.DrawText(Target, "", true);
    EXPECT_EQ(Font.TotalWidth, 17);
    EXPECT_EQ(PixelsOf(Target), std::vector<uint16_t>(400 * 100, TargetColor));
}

TEST_F(FontTest, CharactersComeFromTheirCells) {
    const struct {
        char C;
        int Row, Column;
    } cases[] = {
        {' ', 0, 0},  {'3', 0, 19}, {'4', 1, 0},  {'G', 1, 19}, {'H', 2, 0},
        {'[', 2, 19}, {'\\', 3, 0}, {'o', 3, 19}, {'p', 4, 0},  {'~', 4, 14},
    };
    for (const auto& c : cases) {
        FillSurfaceRect(Target, {}, TargetColor);
        Font.XPos = 30;
        Font.YPos = 40;
        Font.DrawText(Target, std::string(1, c.C), true);
        EXPECT_EQ(ReadPixel(Target, 30, 40), CellColor(c.Row * Columns + c.Column)) << c.C;
        EXPECT_EQ(ReadPixel(Target, 30 + 18, 40 + 26), CellColor(c.Row * Columns + c.Column));
    }
}

TEST_F(FontTest, PositionsRoundTiesToEven) {
    const struct {
        float X;
        int Left;
    } cases[] = {{2.5f, 2}, {3.5f, 4}, {3.49f, 3}, {-0.5f, 0}, {10.6f, 11}};
    for (const auto& c : cases) {
        FillSurfaceRect(Target, {}, TargetColor);
        Font.XPos = c.X;
        Font.YPos = 0;
        Font.DrawText(Target, "A", true);
        EXPECT_EQ(DrawnColumns(0).front(), c.Left) << c.X;
    }
    // And the height the same way: 0.5 goes to row 0, 1.5 to row 2.
    FillSurfaceRect(Target, {}, TargetColor);
    Font.XPos = 100;
    Font.YPos = 1.5f;
    Font.DrawText(Target, "A", true);
    EXPECT_EQ(ReadPixel(Target, 100, 1), TargetColor);
    EXPECT_EQ(ReadPixel(Target, 100, 2), CellColor('A' - 32));
}

TEST_F(FontTest, CharactersOutsideTheStripDrawNothingButTakeTheirPlace) {
    Font.XPos = 0;
    Font.YPos = 0;
    // A tab, and the two bytes of a UTF-8 letter: one past the picture, one in the blank end of
    // the last row.
    Font.DrawText(Target, "\t\xC3\x80", true);
    EXPECT_EQ(PixelsOf(Target), std::vector<uint16_t>(400 * 100, TargetColor));
    EXPECT_EQ(Font.TotalWidth, 4 * 17);
    Font.DrawText(Target, "\tA", true);
    EXPECT_EQ(DrawnColumns(0).front(), 17);
}

TEST_F(FontTest, StripWithFewerRowsShowsNothingForTheLaterCells) {
    clsDXBitmapFont shortFont;
    shortFont.CreateSpriteFromFile(WriteStrip(Folder, 3, "short.bmp"), CellW, CellH, Columns,
                                   false);
    shortFont.SetTransColor(2);
    shortFont.XPos = 0;
    shortFont.YPos = 0;
    shortFont.DrawText(Target, "pz", true);
    EXPECT_EQ(PixelsOf(Target), std::vector<uint16_t>(400 * 100, TargetColor));
    shortFont.DrawText(Target, "pA", true); // the first two rows still work
    EXPECT_EQ(DrawnColumns(0).front(), 17);
}

TEST_F(FontTest, GlyphsAreClippedAndMovedOntoTheClipEdges) {
    DX.BlitClip = {50, 20, 150, 80};
    const struct {
        const char* Name;
        float X, Y;
        DxRect Shown;     // in the target
        int CellX, CellY; // the glyph pixel shown at the corner
    } cases[] = {
        {"inside", 60, 30, {60, 30, 79, 57}, 0, 0},
        {"past the right edge", 140, 30, {140, 30, 150, 57}, 0, 0},
        {"past the bottom edge", 60, 70, {60, 70, 79, 80}, 0, 0},
        {"left of the left edge", 45, 30, {50, 30, 64, 57}, 5, 0},
        {"above the top edge", 60, 10, {60, 20, 79, 37}, 0, 10},
        {"wholly right of the clip", 150, 30, {}, 0, 0},
        {"wholly below the clip", 60, 80, {}, 0, 0},
    };
    const int cell = 'H' - 32;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        FillSurfaceRect(Target, {}, TargetColor);
        Font.XPos = c.X;
        Font.YPos = c.Y;
        Font.DrawText(Target, "H", false);
        for (int y = 0; y < 100; ++y)
            for (int x = 0; x < 400; ++x) {
                const bool inside = x >= c.Shown.left && x < c.Shown.right && y >= c.Shown.top &&
                                    y < c.Shown.bottom;
                const int gx = c.CellX + x - c.Shown.left, gy = c.CellY + y - c.Shown.top;
                const uint16_t glyph = gx == 9 && gy == 13 ? Magenta565 : CellColor(cell);
                ASSERT_EQ(ReadPixel(Target, x, y), inside ? glyph : TargetColor) << x << "," << y;
            }
    }
}

TEST_F(FontTest, CellCutToNothingDoesNotDrawTheWholeStrip) {
    // The blank is cell 0 at the strip's corner: placed on the clip's far corner, its rectangle
    // is cut to all zeros, which must not be read as "the whole strip".
    SurfaceHandle big = SolidSurface(1000, 400, TargetColor);
    DX.BlitClip = {0, 0, 100, 50};
    Font.XPos = 100;
    Font.YPos = 50;
    Font.DrawText(big, " ", false);
    EXPECT_EQ(PixelsOf(big), std::vector<uint16_t>(1000 * 400, TargetColor));
    ReleaseSurface(big);
}

TEST_F(FontTest, MissingStripEndsTheGameWithTheFontsErrorBox) {
    clsDXBitmapFont font;
    const std::string path = Folder.Path + "res/fntFonts/fntDigit.bmp";
    ShutdownMessageOf([&] { font.CreateSpriteFromFile(path, CellW, CellH, Columns, false); });
    EXPECT_EQ(font.dds, nullptr);
    EXPECT_EQ(Messages, std::vector<std::string>{
                            "Error in function clsDXBitmapFont.CreateSpriteFromFile() \r\n"
                            "Error Number: 53\r\nFile not found: " +
                            path});
}

TEST(FontDeath, MissingStripExitsNonZero) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            clsDXBitmapFont font;
            font.CreateSpriteFromFile("/nonexistent/fntDeluxe.bmp", 19, 27, 20, false);
        },
        testing::ExitedWithCode(1),
        "Error in function clsDXBitmapFont\\.CreateSpriteFromFile\\(\\) \r\nError Number: "
        "53\r\nFile not found: /nonexistent/fntDeluxe.bmp");
}

TEST_F(FontTest, LoadingAgainReplacesTheStripAndMovingHandsItOver) {
    Font.CreateSpriteFromFile(WriteStrip(Folder, 2, "two.bmp"), CellW, CellH, Columns, false);
    EXPECT_EQ(SurfaceHeight(Font.dds), 2 * CellH);
    clsDXBitmapFont moved = std::move(Font);
    EXPECT_EQ(Font.dds, nullptr);
    EXPECT_EQ(SurfaceHeight(moved.dds), 2 * CellH);
    EXPECT_EQ(moved.width, CellW);
}

// The score sheet's eleven lines and the pointer's name all write with one strip: each holding
// a copy made a large strip cost twelve times its size.
TEST_F(FontTest, InstancesOfOneStripShareItAndEachOutlivesTheOthers) {
    std::array<clsDXBitmapFont, 11> more;
    for (clsDXBitmapFont& f : more) {
        f.CreateSpriteFromFile(StripPath, CellW, CellH, Columns, false);
        f.SetTransColor(2);
        EXPECT_EQ(f.dds, Font.dds);
    }
    clsDXBitmapFont other;
    other.CreateSpriteFromFile(WriteStrip(Folder, 5, "other.bmp"), CellW, CellH, Columns, false);
    EXPECT_NE(other.dds, Font.dds);

    // Neither an instance's release nor the end of the kept pictures takes the strip from the
    // rest; the memory checker sees a strip freed under them.
    Font.Release();
    more[0] = clsDXBitmapFont();
    ForgetPictures();
    for (size_t i = 1; i < more.size(); ++i) {
        FillSurfaceRect(Target, {}, TargetColor);
        more[i].XPos = 5;
        more[i].YPos = 10;
        more[i].DrawText(Target, "A", true);
        ASSERT_EQ(ReadPixel(Target, 5, 10), CellColor('A' - 32)) << i;
        EXPECT_EQ(ReadPixel(Target, 5 + 9, 10 + 13), TargetColor) << i; // still keyed
    }
    EXPECT_TRUE(Messages.empty());
}
