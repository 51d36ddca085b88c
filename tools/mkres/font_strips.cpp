#include "tools/mkres/font_strips.h"

#include "tools/mkres/bmp_file.h"
#include "tools/mkres/font_files.h"
#include "tools/mkres/font_strip.h"
#include "tools/mkres/palette.h"

std::vector<PakEntry> FontEntries() {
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

    return {
        {"fntFonts_fntHandParker.bmp",
         EncodeBmp(DrawFontStrip({{&handwriting, ""}, {&fallback, ""}}, pen))},
        {"fntFonts_fntDigit.bmp",
         EncodeBmp(DrawFontStrip(
             {{&segments7, "0123456789:.-"}, {&segments14, ""}, {&fallback, ""}}, led))},
        {"fntFonts_fntDeluxe.bmp",
         EncodeBmp(DrawFontStrip({{&decorative, ""}, {&fallback, ""}}, gold))},
    };
}
