// Pictures from files into surfaces: formats, the copy kept in memory, and the failures.

#include "platform_fixture.h"
#include "solid_jpeg.h"

#include "platform/shutdown.h"
#include "platform/surfaces.h"

#include <filesystem>
#include <fstream>

namespace {
void WriteFile(const std::string& path, const void* data, size_t size) {
    std::ofstream out(path, std::ios::binary);
    out.write(static_cast<const char*>(data), static_cast<std::streamsize>(size));
}

// Channels of an RGB565 pixel, widened to 8 bits.
int Red(uint16_t p) {
    return (p >> 11) << 3;
}
int Green(uint16_t p) {
    return ((p >> 5) & 0x3F) << 2;
}
int Blue(uint16_t p) {
    return (p & 0x1F) << 3;
}

class SurfaceFiles : public ::testing::Test {
  protected:
    TempFolder Folder;
    std::vector<std::string> Messages;
    void SetUp() override {
        SetShutdownReporter([this](const std::string& m) { Messages.push_back(m); });
    }
    void TearDown() override {
        SetShutdownReporter({});
        ForgetPictures();
    }
};
} // namespace

TEST_F(SurfaceFiles, BitmapRoundTripKeepsEveryPixel) {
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
    EXPECT_EQ(PixelsOf(fromBmp), PixelsOf(fromJpeg));
    const uint16_t p = ReadPixel(fromBmp, 5, 5);
    EXPECT_NEAR(Red(p), 200, 12);
    EXPECT_NEAR(Green(p), 100, 12);
    EXPECT_NEAR(Blue(p), 40, 12);
    ReleaseSurface(fromBmp);
    ReleaseSurface(fromJpeg);
}

TEST_F(SurfaceFiles, ConversionOfAMissingOrBrokenJpegFails) {
    EXPECT_FALSE(ConvertJpegToBmp(Folder.Path + "none.jpg", Folder.Path + "none.bmp"));
    WriteFile(Folder.Path + "broken.jpg", "not a picture", 13);
    EXPECT_FALSE(ConvertJpegToBmp(Folder.Path + "broken.jpg", Folder.Path + "broken.bmp"));
    EXPECT_FALSE(std::filesystem::exists(Folder.Path + "broken.bmp"));
}

TEST_F(SurfaceFiles, PictureStaysAvailableAfterItsFileIsGone) {
    const std::string path = Folder.Path + "card.bmp";
    SurfaceHandle original = PatternSurface(6, 4);
    ASSERT_TRUE(SaveSurfaceBmp(original, path));
    SurfaceHandle first = nullptr, second = nullptr;
    CreateSurfaceFromFile(first, path, false);
    std::filesystem::remove(path);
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
        CreateSurfaceFromFile(s, c.File, false);
        EXPECT_EQ(s, nullptr);
        ASSERT_EQ(Messages.size(), 1u);
        const std::string head = "Error in function CreateSurfaceFromFile() \r\nError Number: " +
                                 std::to_string(c.Number) + "\r\n";
        EXPECT_EQ(Messages[0].substr(0, head.size() + c.DescriptionStart.size()),
                  head + c.DescriptionStart);
    }
}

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
