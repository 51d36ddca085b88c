#pragma once
// Picture files made byte by byte, whose headers claim whatever size a test needs: the picture
// loaders must judge a file by its header before they decode it. Shared by the platform tests
// and the tests that start the real program with such pictures in its archive.

#include <cstddef>
#include <cstdint>
#include <string>

namespace PictureBytes {

inline void PutLittle(std::string& to, uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i)
        to.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
}

inline void PutBig(std::string& to, uint32_t value, int bytes) {
    for (int i = bytes - 1; i >= 0; --i)
        to.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
}

// A whole 8-bit run-length bitmap of width x height (a negative height: stored top down) whose
// runs end at once: a few dozen bytes on disk, every pixel black once decoded, width x height
// bytes in the decoder and twice that in RGB565.
inline std::string Rle8Bitmap(int32_t width, int32_t height) {
    constexpr uint32_t Offset = 14 + 40 + 2 * 4; // headers, then a palette of two colours
    const std::string runs("\x00\x01", 2);       // end of the bitmap
    std::string b = "BM";
    PutLittle(b, Offset + static_cast<uint32_t>(runs.size()), 4);
    PutLittle(b, 0, 4);
    PutLittle(b, Offset, 4);
    PutLittle(b, 40, 4);
    PutLittle(b, static_cast<uint32_t>(width), 4);
    PutLittle(b, static_cast<uint32_t>(height), 4);
    PutLittle(b, 1, 2); // planes
    PutLittle(b, 8, 2); // bits per pixel
    PutLittle(b, 1, 4); // run-length encoded, 8 bits
    PutLittle(b, static_cast<uint32_t>(runs.size()), 4);
    PutLittle(b, 2835, 4);
    PutLittle(b, 2835, 4);
    PutLittle(b, 2, 4); // colours used
    PutLittle(b, 0, 4);
    PutLittle(b, 0x00000000, 4); // black
    PutLittle(b, 0x00FF00FF, 4); // magenta
    return b + runs;
}

// The file header and the 12-byte OS/2 core header of a 24-bit bitmap; no pixels.
inline std::string CoreBitmapHeader(uint16_t width, uint16_t height) {
    std::string b = "BM";
    PutLittle(b, 26, 4);
    PutLittle(b, 0, 4);
    PutLittle(b, 26, 4);
    PutLittle(b, 12, 4);
    PutLittle(b, width, 2);
    PutLittle(b, height, 2);
    PutLittle(b, 1, 2);
    PutLittle(b, 24, 2);
    return b;
}

// A PNG's signature and its IHDR chunk (8-bit RGB); no image data.
inline std::string PngHeader(uint32_t width, uint32_t height) {
    std::string b("\x89PNG\r\n\x1A\n", 8);
    PutBig(b, 13, 4);
    b += "IHDR";
    PutBig(b, width, 4);
    PutBig(b, height, 4);
    b += std::string("\x08\x02\x00\x00\x00", 5);
    PutBig(b, 0, 4); // the CRC, which no size reading looks at
    return b;
}

// `jpeg` with the size in its frame header (the first SOF marker) replaced; unchanged when it
// has none.
inline std::string WithJpegSize(std::string jpeg, uint16_t width, uint16_t height) {
    std::size_t at = 2;
    while (at + 9 <= jpeg.size() && static_cast<unsigned char>(jpeg[at]) == 0xFF) {
        const auto marker = static_cast<unsigned char>(jpeg[at + 1]);
        if (marker >= 0xC0 && marker <= 0xC2) {
            std::string size;
            PutBig(size, height, 2);
            PutBig(size, width, 2);
            return jpeg.replace(at + 5, 4, size);
        }
        const std::size_t length = static_cast<unsigned char>(jpeg[at + 2]) << 8 |
                                   static_cast<unsigned char>(jpeg[at + 3]);
        at += 2 + length;
    }
    return jpeg;
}

} // namespace PictureBytes
