#pragma once
// What a picture file says about itself before any of it is decoded: its format and its size,
// read from the first bytes of a Windows bitmap, a PNG or a JPEG. A picture's header is a few
// bytes while its pixels can be gigabytes, so the loaders ask here first.

#include <cstddef>
#include <cstdint>
#include <string>

// The biggest picture the game can draw, either way. The largest screen mode is 1024 x 768 and
// the largest picture the game reads is a background of that size; 4096 leaves room for far
// bigger artwork while keeping one decoded picture at 32 MB.
inline constexpr int64_t MaxPictureSide = 4096;

// A progressive JPEG is decoded scan by scan, and each scan goes over every block of the
// picture again: the cost grows with the scans times the pixels. A JPEG the usual tools make has
// one scan, or ten when progressive; these bounds leave room for far more while keeping any
// JPEG the game takes to well under a second of decoding.
inline constexpr int64_t MaxJpegScans = 100;
inline constexpr int64_t MaxJpegScanPixels = 12 * MaxPictureSide * MaxPictureSide;

// The largest table, the 1024 x 768 screen mode: no picture of the game's own is drawn larger
// (the background fills it; cards, font strips, the score page and the lines are far smaller).
inline constexpr int64_t MaxTableWidth = 1024;
inline constexpr int64_t MaxTableHeight = 768;

enum class PictureFormat { Bmp, Png, Jpeg };

struct PictureHeader {
    PictureFormat Format = PictureFormat::Bmp;
    // As the header gives them; a bitmap stored top to bottom (a negative height) counts its
    // rows all the same.
    int64_t Width = 0;
    int64_t Height = 0;
    // A JPEG's scans, counted from its markers without decoding them; 0 for the other formats.
    int64_t Scans = 0;
    // A JPEG's DCT coefficients, of every component at its own sampling: what libjpeg keeps of
    // the whole picture while it decodes one of several scans. 0 for the other formats.
    int64_t Coefficients = 0;
};

// The same for a picture held in memory.
bool ReadPictureHeaderOfBytes(const unsigned char* bytes, std::size_t size, PictureHeader& header,
                              std::string& problem);

// At least one pixel and at most MaxPictureSide either way; a JPEG within the bounds of its
// scans.
bool PictureFitsTheGame(const PictureHeader& header);

// "width x height", as the messages give a size.
std::string SizeText(int64_t width, int64_t height);

// Reads the header of `file`. False when the file cannot be opened, is none of the three
// formats, or ends inside its header; `problem` then says which, in a few words.
bool ReadPictureHeader(const std::string& file, PictureHeader& header, std::string& problem);

// Whether `file` may be decoded: a BMP, PNG or JPEG of at least one pixel and at most
// MaxPictureSide either way (a JPEG within the bounds of its scans). When not, `refusal` is the
// loaders' description, starting "Invalid picture: " and the file's name, with why (for a
// picture too big, its size and the limit). Nothing of the picture is decoded.
bool CheckPictureFile(const std::string& file, PictureHeader& header, std::string& refusal);
