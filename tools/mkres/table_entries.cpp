/*
 * Builds the named, encoded entries of the table pictures, once at the original size and once
 * enlarged. Both functions follow the same pattern: load the title font, draw each picture, encode
 * it and pair the bytes with an entry name.
 */
#include "tools/mkres/table_entries.h"

#include "tools/mkres/baize.h"
#include "tools/mkres/bmp_file.h"
#include "tools/mkres/font_files.h"
#include "tools/mkres/hd_entry.h"
#include "tools/mkres/jpeg_file.h"
#include "tools/mkres/png_file.h"
#include "tools/mkres/table_pictures.h"

namespace {
constexpr int BackgroundQuality = 92;
} // namespace

// Backgrounds are stored as JPEG and the rest as BMP. Both score sheet entries hold identical
// bytes, because the sheet's grain starts from a fixed seed.
std::vector<PakEntry> TableEntries() {
    const FontFace title(DecorativeFont);
    return {
        {"Bitmaps_Back_800x600.jpg", EncodeJpeg(DrawBaize(800, 600, 0xBA12E), BackgroundQuality)},
        {"Bitmaps_Back_1024x768.jpg", EncodeJpeg(DrawBaize(1024, 768, 0xBA12E), BackgroundQuality)},
        // The score table is written in the same glyphs on both tables, so both get the same
        // sheet: a larger one would only hold the same writing with more blank paper around it.
        {"Bitmaps_Scorepage_800x600.bmp", EncodeBmp(DrawScoreSheet(title))},
        {"Bitmaps_Scorepage.bmp", EncodeBmp(DrawScoreSheet(title))},
        {"Bitmaps_line_horz.bmp", EncodeBmp(DrawHorizontalLine())},
        {"Bitmaps_line_vert.bmp", EncodeBmp(DrawVerticalLine())},
        {"Bitmaps_mouse.bmp", EncodeBmp(DrawMousePointer())},
    };
}

// The backgrounds keep their names and format here; the former BMP pictures become PNG, which can
// hold alpha, under the name HdEntryName gives them.
std::vector<PakEntry> HdTableEntries(int scale) {
    const FontFace title(DecorativeFont);
    // Encoded once and used for both score sheet entries.
    const Bytes sheet = EncodePng(DrawSharpScoreSheet(title, scale));
    return {
        {"Bitmaps_Back_800x600.jpg",
         EncodeJpeg(DrawBaize(800, 600, 0xBA12E, scale), BackgroundQuality)},
        {"Bitmaps_Back_1024x768.jpg",
         EncodeJpeg(DrawBaize(1024, 768, 0xBA12E, scale), BackgroundQuality)},
        {HdEntryName("Bitmaps_Scorepage_800x600.bmp"), sheet},
        {HdEntryName("Bitmaps_Scorepage.bmp"), sheet},
        {HdEntryName("Bitmaps_line_horz.bmp"), EncodePng(DrawSharpHorizontalLine(scale))},
        {HdEntryName("Bitmaps_line_vert.bmp"), EncodePng(DrawSharpVerticalLine(scale))},
        {HdEntryName("Bitmaps_mouse.bmp"), EncodePng(DrawSharpMousePointer(scale))},
    };
}
