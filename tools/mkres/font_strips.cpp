/*
 * Describes three font strips, each with its faces and style, and turns them into archive entries:
 * keyed BMPs at the classic size, or PNGs with alpha at the scale asked for. Both functions go
 * through the same list by way of a callback, so the two sets match in order, faces and style.
 */
#include "tools/mkres/font_strips.h"

#include "tools/mkres/bmp_file.h"
#include "tools/mkres/font_files.h"
#include "tools/mkres/font_strip.h"
#include "tools/mkres/hd_entry.h"
#include "tools/mkres/palette.h"
#include "tools/mkres/png_file.h"

namespace {

struct Strip {
    const char* Entry;
    std::vector<StripFace> Faces;
    StripStyle Style;
};

// Calls `take` with each of the three strips.
template <class Take> void ForEachStrip(Take take) {
    // The strips point to these faces, which close when this function returns: the callback has to
    // finish drawing at once and must not keep a Strip.
    const FontFace handwriting(HandwritingFont);
    const FontFace segments7(SevenSegmentFont);
    const FontFace segments14(FourteenSegmentFont);
    const FontFace decorative(DecorativeFont);
    const FontFace fallback(FallbackFont);

    // Blue pen on the score sheet.
    StripStyle pen;
    pen.Ink = PenBlue;
    pen.Under = Paper;
    pen.Baseline = 19;
    pen.CapHeight = 16;
    pen.Embolden = 24;

    // A red LED clock on the cloth, outlined so it reads on the green.
    StripStyle led;
    led.Ink = {255, 62, 38};
    led.Outlined = true;
    led.Outline = {40, 6, 4};
    led.Under = BaizeGreen;
    led.Baseline = 23;
    led.CapHeight = 18;
    led.KeepSpacing = true;

    // Gold capitals with a dark rim for the corner caption.
    StripStyle gold;
    gold.Ink = {255, 214, 96};
    gold.Outlined = true;
    gold.Outline = {70, 34, 4};
    gold.Under = BaizeGreen;
    gold.Baseline = 21;
    gold.CapHeight = 16;

    take(Strip{"fntFonts_fntHandParker.bmp", {{&handwriting, ""}, {&fallback, ""}}, pen});
    // The order of the faces decides: the first supplies only the listed characters, the second is
    // tried for the rest, and the fallback comes last.
    take(Strip{"fntFonts_fntDigit.bmp",
               {{&segments7, "0123456789:.-"}, {&segments14, ""}, {&fallback, ""}},
               led});
    take(Strip{"fntFonts_fntDeluxe.bmp", {{&decorative, ""}, {&fallback, ""}}, gold});
}

} // namespace

std::vector<PakEntry> FontEntries() {
    std::vector<PakEntry> entries;
    ForEachStrip([&](const Strip& s) {
        entries.push_back(
            {s.Entry, EncodeBmp(KeyedStrip(DrawInkStrip(s.Faces, s.Style, 1), s.Style.Under))});
    });
    return entries;
}

std::vector<PakEntry> HdFontEntries(int scale) {
    std::vector<PakEntry> entries;
    ForEachStrip([&](const Strip& s) {
        // The style's Under plays no part here, since soft edges stay in the alpha.
        entries.push_back(
            {HdEntryName(s.Entry), EncodePng(SoftStrip(DrawInkStrip(s.Faces, s.Style, scale)))});
    });
    return entries;
}
