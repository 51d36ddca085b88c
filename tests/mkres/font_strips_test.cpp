// The bitmap font strips: the grid the game addresses (19x27 cells, 20 to a row, cell = code -
// 32), and a glyph in every cell the game writes with that strip.

#include "tests/mkres/built_archive.h"

#include <gtest/gtest.h>

namespace {

constexpr int CellW = 19, CellH = 27, Columns = 20;

int InkInCell(const Bitmap& strip, char c) {
    const int cell = static_cast<unsigned char>(c) - 32;
    const int x0 = (cell % Columns) * CellW, y0 = (cell / Columns) * CellH;
    int ink = 0;
    for (int y = y0; y < y0 + CellH; ++y)
        for (int x = x0; x < x0 + CellW; ++x)
            ink += strip.At(x, y) != PureMagenta;
    return ink;
}

struct StripUse {
    const char* File;
    const char* Writes; // every character the game draws with the strip
};

const StripUse Strips[] = {
    // The clock, "hh:mm AM" or "PM".
    {"fntFonts_fntDigit.bmp", "0123456789:AMP"},
    // The score sheet: numbers, the names of the computer players, the headings and results.
    {"fntFonts_fntHandParker.bmp",
     "0123456789-MeWnoltsThy!MiaIanBobJimJackJohnRickTomEveLizMaryMikeSeanElsaAnneNickTedBill"
     "CaryKatePeteTimLenaGregJillDanStefEdJessGas"},
    // The caption: capitals and digits.
    {"fntFonts_fntDeluxe.bmp", "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789"},
};

void PrintTo(const StripUse& s, std::ostream* os) {
    *os << s.File;
}

class FontStrip : public testing::TestWithParam<StripUse> {};

} // namespace

TEST_P(FontStrip, HasTheGameGridOnMagenta) {
    const Bitmap strip = ReadBmp(Entry(GetParam().File));
    EXPECT_EQ(strip.Width, Columns * CellW);
    // Codes 32..127 need five rows.
    EXPECT_GE(strip.Height, 5 * CellH);
    EXPECT_EQ(strip.Height % CellH, 0);
    EXPECT_EQ(strip.At(0, 0), PureMagenta);
}

TEST_P(FontStrip, DrawsEveryCharacterTheGameWrites) {
    const Bitmap strip = ReadBmp(Entry(GetParam().File));
    ASSERT_GE(strip.Height, 5 * CellH);
    // The blank is blank, or every gap between words would show a mark.
    EXPECT_EQ(InkInCell(strip, ' '), 0);
    for (const char* c = GetParam().Writes; *c; ++c)
        EXPECT_GE(InkInCell(strip, *c), 12) << "no glyph for '" << *c << "'";
}

TEST_P(FontStrip, GlyphsSitInTheirOwnCells) {
    // A glyph one cell off would show the wrong characters: each digit's picture differs from
    // its neighbours', and the cells of the blank and of 127 hold nothing.
    const Bitmap strip = ReadBmp(Entry(GetParam().File));
    ASSERT_GE(strip.Height, 5 * CellH);
    EXPECT_EQ(InkInCell(strip, 127), 0);
    auto cellPixels = [&](char c) {
        const int cell = c - 32;
        std::vector<Pixel> pixels;
        for (int y = 0; y < CellH; ++y)
            for (int x = 0; x < CellW; ++x)
                pixels.push_back(
                    strip.At((cell % Columns) * CellW + x, (cell / Columns) * CellH + y));
        return pixels;
    };
    for (char c = '0'; c < '9'; ++c)
        EXPECT_NE(cellPixels(c), cellPixels(c + 1)) << c;
    // "1" is narrower than "8" in every face.
    EXPECT_LT(InkInCell(strip, '1'), InkInCell(strip, '8'));
}

INSTANTIATE_TEST_SUITE_P(AllStrips, FontStrip, testing::ValuesIn(Strips), [](const auto& info) {
    std::string name = info.param.File;
    return name.substr(name.find('_') + 1, name.find('.') - name.find('_') - 1);
});
