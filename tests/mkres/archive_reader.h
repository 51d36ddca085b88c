#pragma once
// A small reader of our own for what mkres writes (PAK, BMP, WAV, PNG and JPEG headers),
// written from the formats, not from the tool's code, so that the tests check the tool.

#include <cstdint>
#include <map>
#include <string>
#include <vector>

using Bytes = std::vector<uint8_t>;

Bytes ReadWholeFile(const std::string& path);

uint32_t U32At(const Bytes& b, size_t at);
uint16_t U16At(const Bytes& b, size_t at);

// Entry name (up to the first NUL) -> data. Fails the current test on a malformed archive.
std::map<std::string, Bytes> ReadPak(const Bytes& archive);

struct Pixel {
    uint8_t R, G, B;
    bool operator==(const Pixel&) const = default;
};
inline constexpr Pixel PureMagenta{255, 0, 255};

struct Bitmap {
    int Width = 0, Height = 0;
    std::vector<Pixel> Pixels; // top row first
    Pixel At(int x, int y) const { return Pixels[static_cast<size_t>(y) * Width + x]; }
};

// A 24-bit uncompressed Windows bitmap; fails the current test on anything else.
Bitmap ReadBmp(const Bytes& file);

// What the game's colour key removes once the picture is in RGB565.
bool KeyedAway(Pixel p);

struct Size {
    int Width = 0, Height = 0;
};
Size PngSize(const Bytes& file);
Size JpegSize(const Bytes& file);
