// Pictures from files into surfaces: formats, the copy kept in memory, its budget, and the
// failures.

#include "platform_fixture.h"
#include "solid_jpeg.h"
#include "support/picture_bytes.h"

#include "platform/picture_size.h"
#include "platform/shutdown.h"
#include "platform/surfaces.h"
#include "support/shutdown_record.h"

#include <SDL.h>
#include <SDL_image.h>
#include <sys/resource.h>

#include <filesystem>
#include <fstream>

namespace {
// Opens the file in binary mode and writes exactly size bytes, so zero bytes and line-feed bytes
// in picture data reach the disk unchanged.
void WriteFile(const std::string& path, const void* data, size_t size) {
    std::ofstream out(path, std::ios::binary);
    out.write(static_cast<const char*>(data), static_cast<std::streamsize>(size));
}
void WriteFile(const std::string& path, const std::string& bytes) {
    WriteFile(path, bytes.data(), bytes.size());
}

// The length is passed explicitly because JPEG data may hold zero bytes, at which a string built
// from the pointer alone would stop. WithJpegSize takes this picture and the size it should claim.
const std::string Solid(reinterpret_cast<const char*>(SolidJpeg), sizeof SolidJpeg);

// The most this process has had in memory so far, in megabytes.
long PeakResidentMb() {
    // ru_maxrss is a high-water mark for the whole process, given in kilobytes on Linux. It never
    // falls when memory is freed, so a short-lived large allocation still shows afterwards.
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss / 1024;
}

// Channels of an RGB565 pixel, widened to 8 bits.
int Red(uint16_t p) {
    // Five bits widen to multiples of 8, from 0 to 248, with the low bits left at zero: 200 is
    // stored as 25 and comes back as 200, while 255 would come back as 248.
    return (p >> 11) << 3;
}
int Green(uint16_t p) {
    // Green has six bits, so its steps are 4 wide and its largest value is 252.
    return ((p >> 5) & 0x3F) << 2;
}
int Blue(uint16_t p) {
    return (p & 0x1F) << 3;
}

// Each test gets its own folder and message list. Shutdowns are recorded, so a test can read what
// a failed load reported. Kept pictures outlive the surfaces made from them, so TearDown forgets
// them; otherwise they would still count against the budget in the next test.
class SurfaceFiles : public ::testing::Test {
  protected:
    TempFolder Folder;
    std::vector<std::string> Messages;
    void SetUp() override { RecordShutdownsIn(Messages); }
    void TearDown() override {
        StopRecordingShutdowns();
        ForgetPictures();
    }
};
} // namespace

TEST_F(SurfaceFiles, BitmapRoundTripKeepsEveryPixel) {
    // Thirteen pixels take 26 bytes at 16 bits or 39 at 24 bits. Neither is a multiple of four, so
    // a reader or writer that ignored the row padding would shift every row after the first.
    SurfaceHandle original = PatternSurface(13, 7); // odd width: rows of a BMP are padded
    WritePixel(original, 3, 3, Magenta565);
    const std::string path = Folder.Path + "pattern.bmp";
    ASSERT_TRUE(SaveSurfaceBmp(original, path));

    SurfaceHandle loaded = nullptr;
    PictureError error;
    ASSERT_TRUE(LoadPictureSurface(path, loaded, error)) << error.Description;
    EXPECT_EQ(SurfaceWidth(loaded), 13);
    EXPECT_EQ(SurfaceHeight(loaded), 7);
    EXPECT_EQ(PixelsOf(loaded), PixelsOf(original));
    ReleaseSurface(original);
    ReleaseSurface(loaded);
}

TEST_F(SurfaceFiles, JpegConvertsToABitmapOfTheSamePicture) {
    const std::string jpeg = Folder.Path + "Back_800x600.jpg";
    const std::string bmp = Folder.Path + "Back_800x600.bmp";
    WriteFile(jpeg, SolidJpeg, sizeof SolidJpeg);
    ASSERT_TRUE(ConvertJpegToBmp(jpeg, bmp));

    SurfaceHandle fromBmp = nullptr, fromJpeg = nullptr;
    PictureError error;
    ASSERT_TRUE(LoadPictureSurface(bmp, fromBmp, error)) << error.Description;
    ASSERT_TRUE(LoadPictureSurface(jpeg, fromJpeg, error)) << error.Description;
    EXPECT_EQ(SurfaceWidth(fromBmp), 16);
    EXPECT_EQ(SurfaceHeight(fromBmp), 8);
    // Both surfaces come from the same JPEG data, so they must agree exactly. The colour checks
    // below allow 12 either way, because JPEG is lossy and RGB565 drops low bits.
    EXPECT_EQ(PixelsOf(fromBmp), PixelsOf(fromJpeg));
    const uint16_t p = ReadPixel(fromBmp, 5, 5);
    EXPECT_NEAR(Red(p), 200, 12);
    EXPECT_NEAR(Green(p), 100, 12);
    EXPECT_NEAR(Blue(p), 40, 12);
    ReleaseSurface(fromBmp);
    ReleaseSurface(fromJpeg);
}

TEST_F(SurfaceFiles, ConversionOfAMissingBrokenHugeOrOtherPictureFails) {
    EXPECT_FALSE(ConvertJpegToBmp(Folder.Path + "none.jpg", Folder.Path + "none.bmp"));
    const struct {
        const char* Name;
        std::string Bytes;
    } cases[] = {
        {"broken", "not a picture"},
        // Refused from its header: decoded, this would be a bitmap of 1.2 GB.
        {"huge", PictureBytes::WithJpegSize(Solid, 20000, 20000)},
        // A picture, but not the JPEG the unpacking expects there.
        {"bitmap", PictureBytes::Rle8Bitmap(4, 4)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        const std::string jpeg = Folder.Path + c.Name + ".jpg";
        const std::string bmp = Folder.Path + c.Name + ".bmp";
        WriteFile(jpeg, c.Bytes);
        EXPECT_FALSE(ConvertJpegToBmp(jpeg, bmp));
        // A failed conversion must leave no output behind, not even an empty or partial bitmap
        // that a later load could find.
        EXPECT_FALSE(std::filesystem::exists(bmp));
    }
}

TEST_F(SurfaceFiles, PngLoadsWithItsPixels) {
    SDL_Surface* png = SDL_CreateRGBSurfaceWithFormat(0, 5, 3, 24, SDL_PIXELFORMAT_RGB24);
    ASSERT_NE(png, nullptr);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 5; ++x) {
            // Rows are stepped by pitch rather than by 15 bytes, because SDL may pad them. RGB24
            // stores red, green and blue in that byte order.
            auto* p = static_cast<uint8_t*>(png->pixels) + y * png->pitch + x * 3;
            p[0] = static_cast<uint8_t>(40 * x);
            p[1] = static_cast<uint8_t>(80 * y);
            p[2] = 200;
        }
    const std::string path = Folder.Path + "picture.png";
    ASSERT_EQ(IMG_SavePNG(png, path.c_str()), 0) << IMG_GetError();
    SDL_FreeSurface(png);

    SurfaceHandle loaded = nullptr;
    PictureError error;
    ASSERT_TRUE(LoadPictureSurface(path, loaded, error)) << error.Description;
    EXPECT_EQ(SurfaceWidth(loaded), 5);
    EXPECT_EQ(SurfaceHeight(loaded), 3);
    // Red depends only on x and green only on y, so swapped axes or channels would show: x 4 gives
    // 160, y 2 gives 160, and the pixel at 1, 0 gives 40 and 0.
    EXPECT_EQ(ReadPixel(loaded, 4, 2), Rgb565(160, 160, 200));
    EXPECT_EQ(ReadPixel(loaded, 1, 0), Rgb565(40, 0, 200));
    ReleaseSurface(loaded);
}

// The refusal comes from the header: the process never holds anything near the picture's size
// (each would be 800 MB in RGB565 alone).
TEST_F(SurfaceFiles, PictureTooBigOrOfAnotherFormatIsRefusedBeforeDecoding) {
    const std::string tooBig =
        " is 20000 x 20000 pixels, more than the 4096 x 4096 the game can draw";
    // Why follows the path directly in the message, hence its leading space. The negative height
    // marks a BMP stored top row first, and the message must still give 20000. The GIF's length is
    // spelled out because its bytes include zeros, which would otherwise end the string early.
    const struct {
        const char* File;
        std::string Bytes;
        std::string Why;
    } cases[] = {
        {"fntHandParker.bmp", PictureBytes::Rle8Bitmap(20000, 20000), tooBig},
        {"top-down.bmp", PictureBytes::Rle8Bitmap(20000, -20000), tooBig},
        {"picture.png", PictureBytes::PngHeader(20000, 20000), tooBig},
        {"Back_800x600.jpg", PictureBytes::WithJpegSize(Solid, 20000, 20000), tooBig},
        // SDL_image would read this one, with no size checked.
        {"picture.gif",
         std::string("GIF89a\x01\x00\x01\x00\x80\x00\x00\xFF\xFF\xFF\x00\x00\x00,\x00\x00"
                     "\x00\x00\x01\x00\x01\x00\x00\x02\x02\x44\x01\x00;",
                     35),
         " (not a BMP, PNG or JPEG file)"},
    };
    // Taken before the loop because the peak covers everything the process has done so far; only
    // growth beyond it can come from these cases.
    const long before = PeakResidentMb();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.File);
        const std::string path = Folder.Path + c.File;
        WriteFile(path, c.Bytes);
        Messages.clear();
        SurfaceHandle s = nullptr;
        // The return value is not needed, as the fixture records the message too. Comparing the
        // whole list below also proves that each refusal reports exactly once.
        ShutdownMessageOf([&] { CreateSurfaceFromFile(s, path, false); });
        EXPECT_EQ(s, nullptr);
        EXPECT_EQ(Messages, std::vector<std::string>{
                                "Error in function CreateSurfaceFromFile() \r\nError Number: "
                                "481\r\nInvalid picture: " +
                                path + c.Why});
    }
    EXPECT_LT(PeakResidentMb(), before + 256) << "a refused picture was decoded all the same";
}

// Pictures of the largest size the game takes, each held as the kept picture and the caller's
// copy: the budget is reached one decoding before the pictures alone would fill it.
constexpr int TableWidth = static_cast<int>(MaxTableWidth);
constexpr int TableHeight = static_cast<int>(MaxTableHeight);
// 1024 x 768 pixels of two bytes are 1,572,864 bytes, or 1.5 MB. Widening the first factor makes
// the whole product a size_t calculation.
constexpr std::size_t TablePictureBytes = std::size_t{TableWidth} * TableHeight * 2;

TEST_F(SurfaceFiles, EveryCopyOfAPictureCountsAgainstTheBudget) {
    ForgetPictures();
    // The checks below use the difference from this figure, so surfaces still held elsewhere do
    // not upset them.
    const std::size_t before = PictureBytesHeld();
    std::vector<SurfaceHandle> held;
    PictureError error;
    // Each loaded surface stays in held, so its copy keeps counting until the test releases it.
    // The shared error keeps the details of the refusal that ends the loop below.
    const auto load = [&](const std::string& path) {
        SurfaceHandle s = nullptr;
        const bool loaded = LoadPictureSurface(path, s, error);
        if (loaded) held.push_back(s);
        return loaded;
    };
    std::vector<std::string> paths;
    // Separate paths make separate kept pictures. At 3 MB for a picture and its copy, 16 would
    // fill the 48 MB, so 32 files ensure that the budget stops the loop and that paths[loaded]
    // exists afterwards.
    for (int n = 0; n < 32; ++n) {
        paths.push_back(Folder.Path + "table" + std::to_string(n) + ".bmp");
        WriteFile(paths.back(), PictureBytes::Rle8Bitmap(TableWidth, TableHeight));
    }
    // Decoding asks for three times the picture (the decoder's copy and the conversion) on top
    // of what is held: 15 pictures with their copies, 45 MB.
    std::size_t loaded = 0;
    // With 14 loaded, 42 MB are held and decoding needs 4.5 more, which makes 46.5 and fits. With
    // 15 loaded it would be 45 plus 4.5, or 49.5, so the sixteenth is refused.
    while (loaded < paths.size() && load(paths[loaded])) {
        ++loaded;
        EXPECT_EQ(PictureBytesHeld() - before, 2 * loaded * TablePictureBytes);
    }
    EXPECT_EQ(loaded, 15u);
    EXPECT_LE(PictureBytesHeld(), DecodedPictureBudget);
    EXPECT_EQ(error.Number, ErrOutOfMemory);
    EXPECT_EQ(error.Description, "Out of memory: " + paths[loaded] +
                                     " is 1024 x 768 pixels, which would take the pictures in "
                                     "memory past the 48 MB the game keeps for them");
    // A copy served from the kept picture counts too, and giving the copies back makes room.
    ASSERT_TRUE(load(paths.front())) << error.Description;
    // A kept picture needs no decoding, only one more copy of 1.5 MB. The total becomes 46.5 MB,
    // so this load succeeds where a new picture was just refused.
    EXPECT_EQ(PictureBytesHeld() - before, (2 * loaded + 1) * TablePictureBytes);
    for (SurfaceHandle& s : held)
        ReleaseSurface(s);
    // Emptied so that the last loop releases only the surface loaded after this point, not the
    // earlier ones a second time.
    held.clear();
    // The 15 kept pictures remain, 22.5 MB. Decoding the picture refused before now reaches only
    // 27 MB at its peak.
    EXPECT_EQ(PictureBytesHeld() - before, loaded * TablePictureBytes);
    EXPECT_TRUE(load(paths[loaded])) << error.Description;
    for (SurfaceHandle& s : held)
        ReleaseSurface(s);
    // Releasing the callers' copies does not drop the kept pictures; this call does, and the count
    // returns to where it began.
    ForgetPictures();
    EXPECT_EQ(PictureBytesHeld(), before);
}

TEST_F(SurfaceFiles, APictureLargerThanTheTableIsRefusedBeforeItIsDecoded) {
    // The first case sits exactly on the limit. The next two exceed it by one pixel in a single
    // direction, which shows that width and height are checked separately and not by area. The
    // last passes the 4096 limit but still not the table's.
    const struct {
        int Width, Height;
        bool Accepted;
    } cases[] = {{1024, 768, true}, {1025, 1, false}, {1, 769, false}, {4096, 4096, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(SizeText(c.Width, c.Height));
        // The cases share one path, and a picture kept from the accepted case could be served
        // again instead of the new file being read.
        ForgetPictures();
        const std::string path = Folder.Path + "wide.bmp";
        WriteFile(path, PictureBytes::Rle8Bitmap(c.Width, c.Height));
        SurfaceHandle s = nullptr;
        PictureError error;
        EXPECT_EQ(LoadPictureSurface(path, s, error), c.Accepted);
        if (!c.Accepted) {
            EXPECT_EQ(error.Number, ErrInvalidPicture);
            EXPECT_EQ(error.Description, "Invalid picture: " + path + " is " +
                                             SizeText(c.Width, c.Height) +
                                             " pixels, larger than the 1024 x 768 table the game "
                                             "draws it on");
        }
        ReleaseSurface(s);
    }
    ForgetPictures();
}

TEST_F(SurfaceFiles, PictureStaysAvailableAfterItsFileIsGone) {
    const std::string path = Folder.Path + "card.bmp";
    SurfaceHandle original = PatternSurface(6, 4);
    ASSERT_TRUE(SaveSurfaceBmp(original, path));
    SurfaceHandle first = nullptr, second = nullptr;
    CreateSurfaceFromFile(first, path, false);
    std::filesystem::remove(path);
    // With the file removed, this surface can only come from the picture kept by the first load.
    CreateSurfaceFromFile(second, path, false);
    EXPECT_TRUE(Messages.empty());
    ASSERT_NE(second, nullptr);
    EXPECT_NE(first, second); // two surfaces, not one shared
    EXPECT_EQ(PixelsOf(second), PixelsOf(original));

    // Each surface is its own copy: drawing into one leaves the other alone.
    WritePixel(first, 0, 0, 0);
    EXPECT_EQ(ReadPixel(second, 0, 0), PatternColor(0, 0));
    ReleaseSurface(original);
    ReleaseSurface(first);
    ReleaseSurface(second);
}

TEST_F(SurfaceFiles, LoadingAgainReplacesTheSurface) {
    const std::string a = Folder.Path + "a.bmp", b = Folder.Path + "b.bmp";
    SurfaceHandle red = SolidSurface(2, 2, Rgb565(255, 0, 0));
    // The two pictures differ in size as well as colour, so the checks after the second load show
    // which file the handle now holds.
    SurfaceHandle blue = SolidSurface(3, 3, Rgb565(0, 0, 255));
    SaveSurfaceBmp(red, a);
    SaveSurfaceBmp(blue, b);
    SurfaceHandle s = nullptr;
    CreateSurfaceFromFile(s, a, false);
    CreateSurfaceFromFile(s, b, false); // the first surface is released, not leaked
    EXPECT_EQ(SurfaceWidth(s), 3);
    EXPECT_EQ(ReadPixel(s, 1, 1), Rgb565(0, 0, 255));
    ReleaseSurface(s);
    ReleaseSurface(red);
    ReleaseSurface(blue);
}

TEST_F(SurfaceFiles, UnloadablePictureEndsTheGameWithTheLoadersErrorBox) {
    // The 17 characters are written without the terminating zero. They begin with BM, the BMP
    // signature, so the first two bytes alone do not give the file away.
    WriteFile(Folder.Path + "broken.bmp", "BM but not really", 17);
    struct FailCase {
        std::string File;
        int32_t Number;
        std::string DescriptionStart;
    };
    const FailCase cases[] = {
        {Folder.Path + "missing.bmp", 53, "File not found: " + Folder.Path + "missing.bmp"},
        {Folder.Path + "broken.bmp", 481, "Invalid picture: " + Folder.Path + "broken.bmp"},
        {Folder.Path, 53, "File not found: " + Folder.Path}, // a folder is no picture file
    };
    for (const FailCase& c : cases) {
        SCOPED_TRACE(c.File);
        Messages.clear();
        SurfaceHandle s = nullptr;
        ShutdownMessageOf([&] { CreateSurfaceFromFile(s, c.File, false); });
        EXPECT_EQ(s, nullptr);
        // An assertion that stops the test, because Messages[0] is read next.
        ASSERT_EQ(Messages.size(), 1u);
        const std::string head = "Error in function CreateSurfaceFromFile() \r\nError Number: " +
                                 std::to_string(c.Number) + "\r\n";
        // Only the start is compared, so the message may go on with further detail. A message that
        // is too short simply compares unequal, since substr stops at the end of the text.
        EXPECT_EQ(Messages[0].substr(0, head.size() + c.DescriptionStart.size()),
                  head + c.DescriptionStart);
    }
}

// Uses no fixture, so no recording is set up and the shutdown really ends the child process. The
// threadsafe style runs the test program afresh for that child. The expected text is a regular
// expression, so the parentheses of the function name are escaped.
TEST(SurfaceFilesDeath, MissingPictureExitsNonZeroWithTheMessageOnStderr) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            SurfaceHandle s = nullptr;
            CreateSurfaceFromFile(s, "/nonexistent/res/Bitmaps/mouse.bmp", false);
        },
        testing::ExitedWithCode(1),
        "Error in function CreateSurfaceFromFile\\(\\) \r\nError Number: 53\r\nFile not found: "
        "/nonexistent/res/Bitmaps/mouse.bmp");
}
