// A picture's size and format read from its header alone, and the pictures refused for them.

#include "platform_fixture.h"
#include "solid_jpeg.h"
#include "support/picture_bytes.h"
#include "support/scan_jpeg.h"

#include "platform/picture_size.h"

#include <cstdint>
#include <fstream>

namespace {
using namespace PictureBytes;

// The length is passed because a JPEG can hold zero bytes, and a string built from the pointer
// alone would end at the first one. The cases below rely on this picture being 16 x 8 with a
// single scan.
const std::string Solid(reinterpret_cast<const char*>(SolidJpeg), sizeof SolidJpeg);

// A GIF of one pixel: a format SDL_image reads, and the game does not.
const std::string Gif("GIF89a\x01\x00\x01\x00\x80\x00\x00\xFF\xFF\xFF\x00\x00\x00,\x00\x00\x00"
                      "\x00\x01\x00\x01\x00\x00\x02\x02\x44\x01\x00;",
                      35);

// Byte 14 is the low byte of the little-endian header size, which follows the 14-byte file header.
// The other three bytes stay as they were, so the whole field reads as 20 only while they are
// zero. The bitmap is taken by value, so the caller's string does not change.
std::string WithInfoHeaderSize(std::string bitmap, char size) {
    bitmap[14] = size;
    return bitmap;
}

struct HeaderCase {
    const char* Name;
    std::string Bytes;
    // Compared only when Width or Height is not 0; in the 0 x 0 rows, such as the GIF, it merely
    // fills the field.
    PictureFormat Format;
    // 64 bits wide because 2147483648, the height INT32_MIN turned positive, does not fit in a
    // signed 32-bit integer.
    int64_t Width, Height; // as read, for a header that can be read
    const char* Why;       // after the file's name in the refusal; empty when accepted
};

class PictureHeaders : public ::testing::Test {
  protected:
    TempFolder Folder;
    // Each call overwrites the same file, so a test must finish with one picture before it writes
    // the next. The name has no extension, which leaves only the bytes to tell the format. The
    // temporary stream closes at the end of its statement, so the file is complete before the path
    // is returned.
    std::string Write(const std::string& bytes) {
        const std::string path = Folder.Path + "picture";
        std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
        return path;
    }
};
} // namespace

// The limit holds for each side on its own: 4096 x 4096 passes, while 4097 x 4096 and 300 x 20000
// do not. A negative bitmap height means rows stored top down and is read as its absolute value,
// but a negative width is refused.
TEST_F(PictureHeaders, SizeComesFromTheHeaderAndTheLimitIsKept) {
    const std::string tooBig = " pixels, more than the 4096 x 4096 the game can draw";
    const HeaderCase cases[] = {
        {"bitmap at the limit", Rle8Bitmap(4096, 4096), PictureFormat::Bmp, 4096, 4096, ""},
        {"bitmap a column wider", Rle8Bitmap(4097, 4096), PictureFormat::Bmp, 4097, 4096,
         " is 4097 x 4096"},
        {"bitmap stored top down", Rle8Bitmap(800, -600), PictureFormat::Bmp, 800, 600, ""},
        {"top-down bitmap a row taller", Rle8Bitmap(4096, -4097), PictureFormat::Bmp, 4096, 4097,
         " is 4096 x 4097"},
        {"tiny bitmap of 20000 x 20000", Rle8Bitmap(20000, 20000), PictureFormat::Bmp, 20000, 20000,
         " is 20000 x 20000"},
        {"the most negative height", Rle8Bitmap(16, INT32_MIN), PictureFormat::Bmp, 16, 2147483648,
         " is 16 x 2147483648"},
        {"bitmap without columns", Rle8Bitmap(0, 10), PictureFormat::Bmp, 0, 10,
         " (its header gives a size of 0 x 10 pixels)"},
        {"bitmap of a negative width", Rle8Bitmap(-5, 10), PictureFormat::Bmp, -5, 10,
         " (its header gives a size of -5 x 10 pixels)"},
        {"OS/2 core header", CoreBitmapHeader(108, 151), PictureFormat::Bmp, 108, 151, ""},
        {"OS/2 core header too wide", CoreBitmapHeader(5000, 16), PictureFormat::Bmp, 5000, 16,
         " is 5000 x 16"},
        {"bitmap header of an unknown size", WithInfoHeaderSize(Rle8Bitmap(8, 8), 20),
         PictureFormat::Bmp, 0, 0, " (its bitmap header has an unknown size, 20 bytes)"},
        {"PNG at the limit", PngHeader(4096, 4096), PictureFormat::Png, 4096, 4096, ""},
        {"PNG too tall", PngHeader(300, 20000), PictureFormat::Png, 300, 20000, " is 300 x 20000"},
        {"PNG past 31 bits", PngHeader(0x80000000u, 1), PictureFormat::Png, 2147483648, 1,
         " is 2147483648 x 1"},
        {"PNG whose first chunk is not IHDR", PngHeader(4, 4).replace(12, 4, "IDAT"),
         PictureFormat::Png, 0, 0, " (its PNG header is damaged)"},
        {"JPEG", Solid, PictureFormat::Jpeg, 16, 8, ""},
        {"JPEG at the limit", WithJpegSize(Solid, 4096, 4096), PictureFormat::Jpeg, 4096, 4096, ""},
        {"JPEG of 20000 x 20000", WithJpegSize(Solid, 20000, 20000), PictureFormat::Jpeg, 20000,
         20000, " is 20000 x 20000"},
        {"GIF", Gif, PictureFormat::Bmp, 0, 0, " (not a BMP, PNG or JPEG file)"},
        {"text", "not a picture at all", PictureFormat::Bmp, 0, 0,
         " (not a BMP, PNG or JPEG file)"},
        {"empty file", "", PictureFormat::Bmp, 0, 0, " (its header is cut short)"},
        {"bitmap magic only", "BM", PictureFormat::Bmp, 0, 0, " (its header is cut short)"},
        {"bitmap without its height", Rle8Bitmap(8, 8).substr(0, 24), PictureFormat::Bmp, 0, 0,
         " (its header is cut short)"},
        {"core header without its height", CoreBitmapHeader(8, 8).substr(0, 21), PictureFormat::Bmp,
         0, 0, " (its header is cut short)"},
        {"part of the PNG signature", PngHeader(8, 8).substr(0, 5), PictureFormat::Png, 0, 0,
         " (its header is cut short)"},
        {"PNG without its height", PngHeader(8, 8).substr(0, 22), PictureFormat::Png, 0, 0,
         " (its header is cut short)"},
        {"JPEG before its frame header", Solid.substr(0, 100), PictureFormat::Jpeg, 0, 0,
         " (its header is cut short)"},
    };
    for (const HeaderCase& c : cases) {
        SCOPED_TRACE(c.Name);
        const std::string path = Write(c.Bytes);
        const bool accepted = std::string(c.Why).empty();
        PictureHeader header;
        std::string refusal;
        EXPECT_EQ(CheckPictureFile(path, header, refusal), accepted);
        if (accepted) {
            EXPECT_EQ(refusal, "");
        } else {
            // A reason starting with " is " marks a picture that is too large, and only those end
            // with the limit: " is 4097 x 4096" is followed by " pixels, more than the 4096 x 4096
            // the game can draw". The other reasons are already complete in their brackets.
            const bool tooLarge = std::string(c.Why).starts_with(" is ");
            EXPECT_EQ(refusal, "Invalid picture: " + path + c.Why + (tooLarge ? tooBig : ""));
        }
        // The size must be reported for refused pictures too, as long as the header could be read.
        // One side other than 0 is enough, so the bitmap of 0 x 10 is still compared.
        if (c.Width != 0 || c.Height != 0) {
            EXPECT_EQ(header.Format, c.Format);
            EXPECT_EQ(header.Width, c.Width);
            EXPECT_EQ(header.Height, c.Height);
        }
    }
}

// Only the start of the refusal is compared exactly, because the rest is libjpeg's wording. More
// than two further characters must follow, so a message with nothing in that place fails.
TEST_F(PictureHeaders, ADamagedJpegHeaderSaysWhatLibjpegFound) {
    // The marker after the start of the picture claims a length shorter than the length field.
    const std::string path = Write(Solid.substr(0, 2) + "\xFF\xDB\x00\x01" + Solid.substr(2));
    PictureHeader header;
    std::string refusal;
    EXPECT_FALSE(CheckPictureFile(path, header, refusal));
    const std::string start = "Invalid picture: " + path + " (its JPEG header cannot be read: ";
    EXPECT_EQ(refusal.substr(0, start.size()), start);
    EXPECT_GT(refusal.size(), start.size() + 2) << "libjpeg's own words are missing";
}

// Two limits meet here: the number of scans, and the pixels of all scans together. 4096 x 4096 in
// 12 scans is 201326592 pixels and passes; 4096 x 1024 in 50 scans is 209715200 and is refused,
// although 50 is well below 100. Forty scans of that size come to 167772160 and pass.
TEST_F(PictureHeaders, AJpegOfTooManyScansIsRefusedBeforeItIsDecoded) {
    // Decoded, each of these took a second or more per hundred scans at 4096 x 4096; the
    // refusal reads the markers alone.
    const std::string big = " more than the game decodes: at most 100 scans, fewer for a big "
                            "picture)";
    const struct {
        const char* Name;
        std::string Bytes;
        int64_t Scans;
        bool Accepted;
    } cases[] = {
        {"one scan", Solid, 1, true},
        {"progressive, ten scans", ScanJpeg::Progressive(48, 32, 10), 10, true},
        {"a hundred scans", ScanJpeg::Progressive(48, 32, 100), 100, true},
        {"a scan more", ScanJpeg::Progressive(48, 32, 101), 101, false},
        {"every scan there can be", ScanJpeg::Progressive(48, 32, ScanJpeg::MostScans),
         ScanJpeg::MostScans, false},
        // The frame header says the size: the decoder would go over 4096 x 4096 per scan.
        {"4096 x 4096 in twelve scans", WithJpegSize(ScanJpeg::Progressive(48, 32, 12), 4096, 4096),
         12, true},
        {"4096 x 4096 in thirteen scans",
         WithJpegSize(ScanJpeg::Progressive(48, 32, 13), 4096, 4096), 13, false},
        {"4096 x 1024 in forty scans", WithJpegSize(ScanJpeg::Progressive(48, 32, 40), 4096, 1024),
         40, true},
        {"4096 x 1024 in fifty scans", WithJpegSize(ScanJpeg::Progressive(48, 32, 50), 4096, 1024),
         50, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        const std::string path = Write(c.Bytes);
        PictureHeader header;
        std::string refusal;
        EXPECT_EQ(CheckPictureFile(path, header, refusal), c.Accepted) << refusal;
        // The count must be exact for refused pictures as well, so counting may not stop at the
        // 101st scan.
        EXPECT_EQ(header.Scans, c.Scans);
        if (!c.Accepted) {
            EXPECT_EQ(refusal, "Invalid picture: " + path + " (a JPEG of " +
                                   SizeText(header.Width, header.Height) + " pixels in " +
                                   std::to_string(c.Scans) + " scans," + big);
        }
        // The same from memory, as the sharp pictures are read.
        std::string problem;
        // Reading succeeds even for a picture with too many scans; it is PictureFitsTheGame that
        // turns it down. The two steps are therefore checked apart, and must agree with what
        // CheckPictureFile said of the file.
        ASSERT_TRUE(ReadPictureHeaderOfBytes(reinterpret_cast<const unsigned char*>(c.Bytes.data()),
                                             c.Bytes.size(), header, problem));
        EXPECT_EQ(header.Scans, c.Scans);
        EXPECT_EQ(PictureFitsTheGame(header), c.Accepted);
    }
}

// ReadPictureHeader gives the bare problem, without the "Invalid picture:" and the path that
// CheckPictureFile puts before it. The words after the colon are the system's own for a missing
// file.
TEST_F(PictureHeaders, AFileThatCannotBeOpenedIsNoPicture) {
    PictureHeader header;
    std::string problem;
    EXPECT_FALSE(ReadPictureHeader(Folder.Path + "missing.bmp", header, problem));
    EXPECT_EQ(problem, "it cannot be read: No such file or directory");
}
