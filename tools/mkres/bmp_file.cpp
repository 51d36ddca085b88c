#include "tools/mkres/bmp_file.h"

namespace {
constexpr uint32_t FileHeaderSize = 14;
constexpr uint32_t InfoHeaderSize = 40;
constexpr int32_t PixelsPerMetre = 2835; // 72 dots per inch
} // namespace

Bytes EncodeBmp(const RgbImage& image) {
    // Rows are stored bottom-up, blue first, each padded to a multiple of four bytes.
    const uint32_t rowSize = (static_cast<uint32_t>(image.Width) * 3 + 3) & ~3u;
    const uint32_t pixelBytes = rowSize * static_cast<uint32_t>(image.Height);
    Bytes out;
    out.reserve(FileHeaderSize + InfoHeaderSize + pixelBytes);
    PutText(out, "BM");
    PutU32(out, FileHeaderSize + InfoHeaderSize + pixelBytes);
    PutU32(out, 0); // two reserved words
    PutU32(out, FileHeaderSize + InfoHeaderSize);

    PutU32(out, InfoHeaderSize);
    PutI32(out, image.Width);
    PutI32(out, image.Height);
    PutU16(out, 1);  // planes
    PutU16(out, 24); // bits per pixel
    PutU32(out, 0);  // BI_RGB, no compression
    PutU32(out, pixelBytes);
    PutI32(out, PixelsPerMetre);
    PutI32(out, PixelsPerMetre);
    PutU32(out, 0); // no palette
    PutU32(out, 0);

    for (int y = image.Height - 1; y >= 0; --y) {
        for (int x = 0; x < image.Width; ++x) {
            const Rgb c = image.At(x, y);
            out.push_back(c.B);
            out.push_back(c.G);
            out.push_back(c.R);
        }
        for (uint32_t pad = static_cast<uint32_t>(image.Width) * 3; pad < rowSize; ++pad)
            out.push_back(0);
    }
    return out;
}
