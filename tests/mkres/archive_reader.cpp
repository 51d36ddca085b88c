/*
 * Decodes archives and pictures from byte buffers already in memory. ReadPak and ReadBmp take
 * their little-endian fields through the bounds-checked U32At and U16At, while the PNG and JPEG
 * readers check the size themselves and assemble big-endian numbers. Bad input is recorded as a
 * non-fatal test failure and the function still returns, with an empty, zero or partial result, so
 * callers carry on after it.
 */
#include "tests/mkres/archive_reader.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>

// A file that cannot be opened gives a failure and an empty buffer.
Bytes ReadWholeFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    EXPECT_TRUE(in) << "cannot open " << path;
    return Bytes(std::istreambuf_iterator<char>(in), {});
}

uint32_t U32At(const Bytes& b, size_t at) {
    if (at + 4 > b.size()) {
        ADD_FAILURE() << "read past the end at " << at;
        return 0;
    }
    // The top byte is cast first because a plain uint8_t is promoted to int, where a shift by 24
    // can reach the sign bit. Bytes 0C 01 00 00 give 268.
    return b[at] | b[at + 1] << 8 | b[at + 2] << 16 | static_cast<uint32_t>(b[at + 3]) << 24;
}

uint16_t U16At(const Bytes& b, size_t at) {
    if (at + 2 > b.size()) {
        ADD_FAILURE() << "read past the end at " << at;
        return 0;
    }
    return static_cast<uint16_t>(b[at] | b[at + 1] << 8);
}

// The header is "PACK", the directory's offset and its length. Each directory record has 64 bytes:
// 56 of name, then the data's position and length, so a length of 128 means two entries.
std::map<std::string, Bytes> ReadPak(const Bytes& archive) {
    std::map<std::string, Bytes> entries;
    if (archive.size() < 12 || std::string(archive.begin(), archive.begin() + 4) != "PACK") {
        ADD_FAILURE() << "not a PAK archive";
        return entries;
    }
    const auto dirOffset = static_cast<int32_t>(U32At(archive, 4));
    const auto dirLength = static_cast<int32_t>(U32At(archive, 8));
    EXPECT_EQ(dirLength % 64, 0);
    EXPECT_GE(dirOffset, 12);
    // Negative values are refused before the casts to unsigned, and the sum is made in 64 bits so
    // that it cannot wrap past the size check.
    if (dirOffset < 12 || dirLength < 0 ||
        static_cast<uint64_t>(dirOffset) + static_cast<uint64_t>(dirLength) > archive.size()) {
        ADD_FAILURE() << "directory outside the archive";
        return entries;
    }
    for (int32_t at = dirOffset; at + 64 <= dirOffset + dirLength; at += 64) {
        const auto* field = reinterpret_cast<const char*>(&archive[static_cast<size_t>(at)]);
        const std::string raw(field, 56);
        const std::string name = raw.substr(0, raw.find('\0'));
        EXPECT_NE(raw.find('\0'), std::string::npos) << "name without a NUL: " << name;
        // The search starts at the NUL that ends the name, so leftover bytes anywhere behind it
        // are found.
        EXPECT_EQ(raw.find_first_not_of('\0', name.size()), std::string::npos)
            << "padding of " << name << " is not all NUL";
        const auto position = static_cast<int32_t>(U32At(archive, static_cast<size_t>(at) + 56));
        const auto length = static_cast<int32_t>(U32At(archive, static_cast<size_t>(at) + 60));
        if (position < 12 || length < 0 ||
            static_cast<uint64_t>(position) + static_cast<uint64_t>(length) > archive.size()) {
            ADD_FAILURE() << name << " lies outside the archive";
            // One bad entry is left out and the others are still read.
            continue;
        }
        EXPECT_FALSE(entries.count(name)) << "duplicate entry " << name;
        // After a duplicate the later entry's data stays in the map.
        entries[name] = Bytes(archive.begin() + position, archive.begin() + position + length);
    }
    return entries;
}

Bitmap ReadBmp(const Bytes& file) {
    Bitmap bmp;
    if (file.size() < 54 || file[0] != 'B' || file[1] != 'M') {
        ADD_FAILURE() << "not a Windows bitmap";
        return bmp;
    }
    EXPECT_EQ(U32At(file, 2), file.size()) << "file size field";
    const uint32_t offset = U32At(file, 10);
    EXPECT_EQ(U32At(file, 14), 40u) << "BITMAPINFOHEADER";
    const auto width = static_cast<int32_t>(U32At(file, 18));
    const auto height = static_cast<int32_t>(U32At(file, 22));
    EXPECT_EQ(U16At(file, 26), 1) << "planes";
    EXPECT_EQ(U16At(file, 28), 24) << "bits per pixel";
    EXPECT_EQ(U32At(file, 30), 0u) << "compression";
    // Positive height: rows stored bottom-up.
    if (width <= 0 || height <= 0) {
        ADD_FAILURE() << "size " << width << "x" << height;
        return bmp;
    }
    // Rows are padded to a multiple of four bytes: 109 pixels take 327 bytes and are stored in
    // 328.
    const size_t row = (static_cast<size_t>(width) * 3 + 3) & ~size_t{3};
    // The exact match also keeps every pixel read below inside the buffer.
    if (offset + row * height != file.size()) {
        ADD_FAILURE() << "pixel data of " << file.size() - offset << " bytes for " << width << "x"
                      << height;
        return bmp;
    }
    bmp.Width = width;
    bmp.Height = height;
    bmp.Pixels.resize(static_cast<size_t>(width) * height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            // Turns the picture top row first: with a height of 151, y 0 comes from stored row
            // 150. The bytes lie as blue, green, red.
            const uint8_t* p = &file[offset + (height - 1 - y) * row + x * 3];
            bmp.Pixels[static_cast<size_t>(y) * width + x] = {p[2], p[1], p[0]};
        }
    return bmp;
}

// Compares the 5, 6 and 5 bits that RGB565 keeps, so near magentas count too: {250, 2, 249} is
// keyed away, {255, 4, 255} is not.
bool KeyedAway(Pixel p) {
    return (p.R >> 3) == 31 && (p.G >> 2) == 0 && (p.B >> 3) == 31;
}

Size PngSize(const Bytes& file) {
    static const uint8_t signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    // These 24 bytes reach to the end of the height, the last field read.
    if (file.size() < 24 || !std::equal(signature, signature + 8, file.begin()) ||
        std::string(file.begin() + 12, file.begin() + 16) != "IHDR") {
        ADD_FAILURE() << "not a PNG file";
        return {};
    }
    auto be32 = [&](size_t at) {
        return static_cast<int>(file[at] << 24 | file[at + 1] << 16 | file[at + 2] << 8 |
                                file[at + 3]);
    };
    return {be32(16), be32(20)};
}

Size JpegSize(const Bytes& file) {
    if (file.size() < 4 || file[0] != 0xFF || file[1] != 0xD8) {
        ADD_FAILURE() << "not a JPEG file";
        return {};
    }
    // Walk the marker segments up to the frame header (SOF0..SOF2).
    size_t at = 2;
    while (at + 9 < file.size() && file[at] == 0xFF) {
        const uint8_t marker = file[at + 1];
        const size_t length = static_cast<size_t>(file[at + 2] << 8 | file[at + 3]);
        if (marker >= 0xC0 && marker <= 0xC2)
            return {file[at + 7] << 8 | file[at + 8], file[at + 5] << 8 | file[at + 6]};
        // The length counts its own two bytes but not the marker's two: a length of 16 moves on by
        // 18.
        at += 2 + length;
    }
    ADD_FAILURE() << "no JPEG frame header";
    return {};
}
