// What the player sees when the archive's pictures claim more pixels than the game can draw or
// keep: a clean failure with its box, and memory that stays bounded on the way.

#include "program_fixture.h"
#include "support/pak_entries.h"
#include "support/picture_bytes.h"

#include <functional>

namespace {

using PictureFaults = ProgramTest;

// The most the program may have resident at one time, from the options dialog to the error
// box. It is built with AddressSanitizer, so no limit on its address space can be set (the
// sanitizer reserves terabytes of shadow memory); its high-water mark is read instead. A normal
// start of the sanitized game up to the table peaks near 140 MB. The faces over the budget come
// to about 550 MB: 96 MB kept, as much again in the faces' own copies, and what the sanitizer
// holds back of the freed decoding buffers (up to 256 MB). Decoded, the 20000 x 20000 pictures
// took 2.4 to 10 GB.
constexpr long PeakBoundKb = 1024 * 1024;

using EntryTest = std::function<bool(const std::string& name)>;
using EntryBytes = std::function<std::string(const std::string& bytes)>;

EntryTest Named(const std::string& wanted) {
    return [=](const std::string& name) { return name == wanted; };
}

// What a face of the first deck is called in the archive: "Royal_QS.BMP"; the back and the
// frame of the deck are ".bmp".
bool IsFirstDecksFace(const std::string& name) {
    return name.starts_with("Royal_") && name.ends_with(".BMP");
}

EntryBytes Rle8Bitmap(int32_t width, int32_t height) {
    return [=](const std::string&) { return PictureBytes::Rle8Bitmap(width, height); };
}

TEST_F(PictureFaults, PicturesTooLargeForTheGameEndCleanlyInBoundedMemory) {
    const std::vector<FixtureEntry> original = ReadPakEntries(HEARTS_ARCHIVE);
    ASSERT_FALSE(original.empty());
    const std::string tooLarge =
        " is 20000 x 20000 pixels, more than the 4096 x 4096 the game can draw";
    const struct {
        const char* Name;
        EntryTest Which;
        int Entries; // how many entries Which picks in the game's archive
        EntryBytes Bytes;
        std::string Message; // in the output, with the box
        std::string Detail;  // in the output too
    } cases[] = {
        {"handwriting strip of 20000 x 20000 pixels in 64 bytes",
         Named("fntFonts_fntHandParker.bmp"), 1, Rle8Bitmap(20000, 20000),
         "Error in function clsDXBitmapFont.CreateSpriteFromFile() \r\nError Number: "
         "481\r\nInvalid picture: ",
         "/res/fntFonts/fntHandParker.bmp" + tooLarge},
        {"every card face of the first deck 20000 x 20000", IsFirstDecksFace, 52,
         Rle8Bitmap(20000, 20000),
         "Error in function CreateSurfaceFromFile() \r\nError Number: 481\r\nInvalid picture: ",
         ".BMP" + tooLarge},
        {"background whose JPEG header says 20000 x 20000", Named("Bitmaps_Back_800x600.jpg"), 1,
         [](const std::string& jpeg) { return PictureBytes::WithJpegSize(jpeg, 20000, 20000); },
         "Cannot unpack the game's resources. ",
         "Cannot convert the background Bitmaps_Back_800x600.jpg of "},
        {"handwriting strip wider than its cells", Named("fntFonts_fntHandParker.bmp"), 1,
         Rle8Bitmap(2000, 135),
         "Error in function clsDXBitmapFont.CreateSpriteFromFile() \r\nError Number: "
         "481\r\nInvalid picture: ",
         "fntFonts_fntHandParker.bmp in " + GameDir +
             "/res044.pak is 2000 x 135 pixels, larger than the 380 x 324 a strip of 20 cells of "
             "19 x 27 a row can use"},
        {"every card face of the first deck over twice the card's height", IsFirstDecksFace, 52,
         Rle8Bitmap(108, 303),
         "Error in function CreateSurfaceFromFile() \r\nError Number: 481\r\nInvalid picture: ",
         ".BMP in " + GameDir +
             "/res044.pak is 108 x 303 pixels, larger than the 216 x 302 the game allows for a "
             "card it draws at 108 x 151"},
        {"pointer over twice the square it is drawn at", Named("Bitmaps_mouse.bmp"), 1,
         Rle8Bitmap(65, 64),
         "Error in function CreateSurfaceFromFile() \r\nError Number: 481\r\nInvalid picture: ",
         "Bitmaps_mouse.bmp in " + GameDir +
             "/res044.pak is 65 x 64 pixels, larger than the 64 x 64 the game allows for the "
             "pointer it draws at 32 x 32"},
        {"score page wider than the table", Named("Bitmaps_Scorepage_800x600.bmp"), 1,
         Rle8Bitmap(1025, 560),
         "Error in function CreateSurfaceFromFile() \r\nError Number: 481\r\nInvalid picture: ",
         "Bitmaps_Scorepage_800x600.bmp in " + GameDir +
             "/res044.pak is 1025 x 560 pixels, larger than the 1024 x 768 table the game draws "
             "it on"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        std::vector<FixtureEntry> entries = original;
        int changed = 0;
        for (FixtureEntry& e : entries)
            if (c.Which(e.Name)) {
                e.Data = c.Bytes(e.Data);
                ++changed;
            }
        ASSERT_EQ(changed, c.Entries) << "the archive's entries have other names";
        InstallGameWithArchive(BuildPak(entries));
        auto game = Launch(Environment());
        PassTheDialog(*game);
        ExpectFailureWith(*game, c.Message);
        EXPECT_NE(game->Output().find(c.Detail), std::string::npos) << game->Output();
        // Well above nothing: a peak of zero would mean it was not measured at all.
        EXPECT_GT(game->PeakResidentKb(), 10 * 1024);
        EXPECT_LT(game->PeakResidentKb(), PeakBoundKb);
    }
}

} // namespace
