// The sharp archive, res044hd.pak: for every picture of res044.pak the table draws, the same
// art four times larger, transparent where the classic picture is keyed on magenta.

#include "generated/deck_table.h"
#include "tests/mkres/built_archive.h"
#include "tests/mkres/decoded_pictures.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>

namespace {

constexpr int Scale = 4;

struct PicturePair {
    std::string Classic, Sharp;
};

// Every picture entry of the classic archive (all but the sounds and the marker entry) and the
// sharp entry that must go with it: a PNG, or a JPEG for the cloth, as in the classic archive.
std::vector<PicturePair> PicturePairs() {
    std::vector<PicturePair> pairs;
    for (const auto& [name, data] : BuiltArchive()) {
        if (name == "dummy" || name.starts_with("Sounds_")) continue;
        const std::string stem = name.substr(0, name.rfind('.'));
        pairs.push_back({name, stem + (name.starts_with("Bitmaps_Back_") ? ".jpg" : ".png")});
    }
    return pairs;
}

AlphaBitmap DecodeClassic(const std::string& name) {
    const Bytes& file = Entry(name);
    if (name.ends_with(".jpg")) return DecodeJpeg(file);
    const Bitmap bmp = ReadBmp(file);
    AlphaBitmap out{bmp.Width, bmp.Height, {}};
    for (const Pixel& p : bmp.Pixels)
        out.Pixels.push_back({p.R, p.G, p.B, static_cast<uint8_t>(KeyedAway(p) ? 0 : 255)});
    return out;
}

AlphaBitmap DecodeSharp(const std::string& name) {
    return name.ends_with(".jpg") ? DecodeJpeg(HdEntry(name)) : DecodePng(HdEntry(name));
}

// The Scale x Scale block of the sharp picture over the classic pixel (x, y).
struct Block {
    double R = 0, G = 0, B = 0, MeanAlpha = 0;
    int MinAlpha = 255, MaxAlpha = 0;
};
Block BlockAt(const AlphaBitmap& sharp, int x, int y) {
    Block b;
    for (int dy = 0; dy < Scale; ++dy)
        for (int dx = 0; dx < Scale; ++dx) {
            const AlphaPixel p = sharp.At(x * Scale + dx, y * Scale + dy);
            b.R += p.R;
            b.G += p.G;
            b.B += p.B;
            b.MeanAlpha += p.A;
            b.MinAlpha = std::min<int>(b.MinAlpha, p.A);
            b.MaxAlpha = std::max<int>(b.MaxAlpha, p.A);
        }
    const double n = Scale * Scale;
    b.R /= n;
    b.G /= n;
    b.B /= n;
    b.MeanAlpha /= n;
    return b;
}

// Whether the classic pixel and its eight neighbours all have this alpha (0: keyed).
bool Uniform(const AlphaBitmap& classic, int x, int y, int alpha) {
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx) {
            const int sx = std::clamp(x + dx, 0, classic.Width - 1);
            const int sy = std::clamp(y + dy, 0, classic.Height - 1);
            if (classic.At(sx, sy).A != alpha) return false;
        }
    return true;
}

} // namespace

TEST(SharpPictures, EveryTablePictureHasASharpEntryFourTimesItsSize) {
    std::set<std::string> expected;
    for (const PicturePair& pair : PicturePairs()) {
        SCOPED_TRACE(pair.Sharp);
        expected.insert(pair.Sharp);
        const bool jpeg = pair.Classic.ends_with(".jpg");
        const Size classic = jpeg ? JpegSize(Entry(pair.Classic)) : [&] {
            const Bitmap bmp = ReadBmp(Entry(pair.Classic));
            return Size{bmp.Width, bmp.Height};
        }();
        const Size sharp = jpeg ? JpegSize(HdEntry(pair.Sharp)) : PngSize(HdEntry(pair.Sharp));
        EXPECT_EQ(sharp.Width, classic.Width * Scale);
        EXPECT_EQ(sharp.Height, classic.Height * Scale);
    }
    // Each deck also has the keyboard's focus frame, the size of its pass frame.
    for (const DeckFacts& deck : DeckTable) {
        const std::string focus = std::string(deck.Folder) + "_FrameFocus.png";
        expected.insert(focus);
        const Size frame = PngSize(HdEntry(focus));
        EXPECT_EQ(frame.Width, deck.CardWidth * Scale) << focus;
        EXPECT_EQ(frame.Height, deck.CardHeight * Scale) << focus;
    }
    std::set<std::string> names;
    for (const auto& [name, data] : BuiltHdArchive())
        names.insert(name);
    EXPECT_EQ(names, expected);
}

TEST(SharpPictures, TransparentWhereTheClassicPictureIsKeyed) {
    for (const PicturePair& pair : PicturePairs()) {
        SCOPED_TRACE(pair.Sharp);
        const AlphaBitmap classic = DecodeClassic(pair.Classic);
        const AlphaBitmap sharp = DecodeSharp(pair.Sharp);
        ASSERT_EQ(sharp.Width, classic.Width * Scale);
        ASSERT_EQ(sharp.Height, classic.Height * Scale);
        // Away from the classic outline, the sharp picture is see-through where the classic one
        // is keyed and covers where it is not (the classic keys keep pixels from a third of
        // coverage). Glyphs centred to a finer pixel may sit half a classic pixel over, so a
        // few pixels of the strips disagree.
        int uniform = 0, wrong = 0;
        for (int y = 0; y < classic.Height; ++y)
            for (int x = 0; x < classic.Width; ++x) {
                const bool clear = Uniform(classic, x, y, 0), solid = Uniform(classic, x, y, 255);
                if (!clear && !solid) continue;
                ++uniform;
                const double alpha = BlockAt(sharp, x, y).MeanAlpha;
                wrong += clear ? alpha >= 128 : alpha < 64;
            }
        EXPECT_LE(wrong, uniform / 200) << "of " << uniform;
    }
    // The cards exactly: their rounded corners clear, their middles solid.
    for (const DeckFacts& deck : DeckTable)
        for (const char* card : {"S_cardback", "QS", "10H", "FrameBlue", "FrameFocus"}) {
            const std::string name = std::string(deck.Folder) + "_" + card + ".png";
            SCOPED_TRACE(name);
            const AlphaBitmap sharp = DecodePng(HdEntry(name));
            ASSERT_GT(sharp.Width, 0);
            const int w = sharp.Width - 1, h = sharp.Height - 1;
            for (auto [x, y] : {std::pair{0, 0}, {w, 0}, {0, h}, {w, h}})
                EXPECT_EQ(sharp.At(x, y).A, 0) << "corner " << x << "," << y;
            const bool frame = std::string(card).starts_with("Frame");
            EXPECT_EQ(sharp.At(w / 2, h / 2).A, frame ? 0 : 255) << "middle";
            EXPECT_EQ(sharp.At(w / 2, Scale).A, 255) << "top edge";
        }
}

TEST(SharpPictures, ShrunkToTheClassicSizeTheyMatchTheClassicPictures) {
    // Compared where both are solid: the mean of each block against the classic pixel. The
    // glyphs, pen lines, pass frames and pointer are nearly all edge, and the classic pointer has
    // no soft edges at all; their shapes are checked above.
    //
    // The same art comes out at 30 to 50 dB: least for the fine lattices of some backs and for
    // the Paris queen of hearts, whose figure librsvg draws a little larger at the classic size
    // than at any larger one (some 25 dB); another card of the same deck in its place gives
    // 16 dB or less.
    const double minimumPsnr = 24;
    for (const PicturePair& pair : PicturePairs()) {
        const std::string& name = pair.Sharp;
        if (name.starts_with("fntFonts_") || name.starts_with("Bitmaps_line") ||
            name == "Bitmaps_mouse.png" || name.ends_with("_FrameBlue.png"))
            continue;
        SCOPED_TRACE(pair.Sharp);
        const AlphaBitmap classic = DecodeClassic(pair.Classic);
        const AlphaBitmap sharp = DecodeSharp(pair.Sharp);
        ASSERT_EQ(sharp.Width, classic.Width * Scale);
        double squared = 0;
        long compared = 0;
        for (int y = 0; y < classic.Height; ++y)
            for (int x = 0; x < classic.Width; ++x) {
                const Block b = BlockAt(sharp, x, y);
                const AlphaPixel c = classic.At(x, y);
                if (c.A != 255 || b.MinAlpha != 255) continue;
                squared += (b.R - c.R) * (b.R - c.R) + (b.G - c.G) * (b.G - c.G) +
                           (b.B - c.B) * (b.B - c.B);
                compared += 3;
            }
        ASSERT_GT(compared, 3 * classic.Width * classic.Height / 2) << "mostly solid";
        EXPECT_GE(10 * std::log10(255.0 * 255.0 * compared / std::max(squared, 1.0)), minimumPsnr);
    }
}

TEST(SharpPictures, FocusFrameIsTheGameBandCutToTheBack) {
    // The game's own focus frame of the classic pictures: a gold band half as wide as the pass
    // mark's at mid height, wherever the back is not keyed.
    for (const DeckFacts& deck : DeckTable) {
        const std::string folder = deck.Folder;
        SCOPED_TRACE(folder);
        const Bitmap mark = ReadBmp(Entry(folder + "_FrameBlue.bmp"));
        const AlphaBitmap back = DecodeClassic(folder + "_S_cardback.bmp");
        const AlphaBitmap focus = DecodePng(HdEntry(folder + "_FrameFocus.png"));
        ASSERT_EQ(focus.Width, mark.Width * Scale);
        int markWidth = 0;
        while (markWidth < mark.Width / 4 && !KeyedAway(mark.At(markWidth, mark.Height / 2)))
            ++markWidth;
        const int band = std::max(markWidth / 2, 1);
        for (int y = 0; y < mark.Height; ++y)
            for (int x = 0; x < mark.Width; ++x) {
                const bool inBand =
                    x < band || x >= mark.Width - band || y < band || y >= mark.Height - band;
                // Right on the back's outline the soft edge may fall either side of the key.
                const double alpha = BlockAt(focus, x, y).MeanAlpha;
                if (!inBand || Uniform(back, x, y, 0)) {
                    EXPECT_LT(alpha, 128) << x << "," << y;
                } else if (Uniform(back, x, y, 255)) {
                    EXPECT_GE(alpha, 128) << x << "," << y;
                }
            }
        for (const AlphaPixel& p : focus.Pixels)
            if (p.A > 0) {
                ASSERT_TRUE(p.R == 255 && p.G == 204 && p.B == 0) << "gold";
            }
    }
}
