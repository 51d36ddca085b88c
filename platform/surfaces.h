#pragma once
// Off-screen surfaces: 16-bit RGB565 pictures in memory, loaded from Windows bitmap or JPEG
// files, with an optional source colour key.

#include "platform/dx_types.h"
#include "platform/picture_size.h"
#include "resources/resource_tree.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

constexpr uint16_t Rgb565(int r, int g, int b) {
    return static_cast<uint16_t>(((r >> 3) << 11) | ((g >> 2) << 5) | (b >> 3));
}
inline constexpr uint16_t Magenta565 = Rgb565(255, 0, 255); // 0xF81F

struct PictureError {
    int32_t Number = 0;
    std::string Description;
};

// A new black surface of the given size; nullptr when it cannot be made.
SurfaceHandle CreateSurface(int width, int height);

// The bytes the classic pictures may hold at once: every kept picture, every copy of one (a
// picture loaded twice is held twice), the surfaces made from them, and the decoder's own copy
// while a picture is converted. Measured on the game's own archive with every copy counted, the
// deck the game starts with holds at most 7.0 MB; the budget stands well above that and
// still keeps a hostile archive from filling the machine's memory one acceptable picture after
// another.
inline constexpr std::size_t DecodedPictureBudget = std::size_t{48} << 20;

// What the pictures hold now, as counted against DecodedPictureBudget.
std::size_t PictureBytesHeld();

// A new black surface that counts against DecodedPictureBudget like a picture, for one made from
// pictures (the focus frame); nullptr when it cannot be made.
SurfaceHandle CreatePictureSurface(int width, int height);

// The largest a picture may be for what the game draws it as, and the words that say so in a
// refusal ("larger than the 1024 x 768 table the game draws it on").
struct PictureBound {
    int64_t Width = MaxTableWidth;
    int64_t Height = MaxTableHeight;
    std::string Drawn = "table the game draws it on";
};

// Loads a picture file into a new surface of the picture's own size. Every picture read is kept
// decoded in memory, and a later load of the same path is served from there: the images can be
// rebuilt after a lost display even though the resource tree is gone by then.
// Only a BMP, PNG or JPEG file is read, and its size is taken from its header first: a picture
// of more than MaxPictureSide (platform/picture_size.h) either way, or larger than `bound` (the
// table unless the caller knows better), is refused before anything is decoded (ErrInvalidPicture),
// and so is one that would take the pictures held past DecodedPictureBudget (ErrOutOfMemory).
// On failure `surface` is left alone and `error` says why.
bool LoadPictureSurface(const std::string& file, SurfaceHandle& surface, PictureError& error,
                        const PictureBound& bound = {});

// The kept picture itself rather than a copy, for pictures that are only ever read from (the
// font strips): every caller that loads the same path shares one surface, which lives on as long
// as one of them holds it, ForgetPictures or not. A colour key set on it is set for them all.
// Loads and fails like LoadPictureSurface.
bool LoadSharedPicture(const std::string& file, std::shared_ptr<DxSurface>& surface,
                       PictureError& error, const PictureBound& bound = {});

// The loader the image loading uses: replaces (and releases) what `surface` held; a picture
// that cannot be loaded ends the game with "Error in function CreateSurfaceFromFile() ".
// `UseVidMem` is accepted for the options' sake; every surface lives in system memory.
void CreateSurfaceFromFile(SurfaceHandle& surface, const std::string& file, bool UseVidMem,
                           const PictureBound& bound = {});

void ReleaseSurface(SurfaceHandle& surface);

// Mode 1: black is not drawn by keyed blits; mode 2: magenta (the red plus the blue mask of the
// pixel format, 0xF81F). Any other mode changes nothing.
void SetSurfaceColorKey(SurfaceHandle surface, int mode);

int SurfaceWidth(SurfaceHandle surface);
int SurfaceHeight(SurfaceHandle surface);

// Single pixels, for building test pictures and checking what was drawn. Positions outside the
// surface read 0 and write nothing.
uint16_t ReadPixel(SurfaceHandle surface, int x, int y);
void WritePixel(SurfaceHandle surface, int x, int y, uint16_t color);

// Fills `rect` (all zero: the whole surface). Like the blits, a rectangle that is empty,
// inverted or reaches outside the surface is rejected and nothing is filled.
bool FillSurfaceRect(SurfaceHandle surface, const DxRect& rect, uint16_t color);

// Writes the surface as a Windows bitmap file.
bool SaveSurfaceBmp(SurfaceHandle surface, const std::string& path);

// Decodes a JPEG and writes it as a Windows bitmap (the unpacking turns the background into the
// file the image loading reads). False for a file that is not a JPEG, or one bigger than the
// loaders take (checked in its header, before decoding), or a bitmap that cannot be written.
bool ConvertJpegToBmp(const std::string& jpegPath, const std::string& bmpPath);
// The size of the bitmap ConvertJpegToBmp makes of a JPEG held in memory, from its header alone
// (a 24-bit bitmap); -1 for one it would refuse.
int64_t JpegBitmapSize(const std::vector<unsigned char>& jpeg);
// Both, for the unpacking.
inline constexpr PictureConverter JpegToBmp = {JpegBitmapSize, ConvertJpegToBmp};

// Drops the pictures kept in memory, and with them what they counted against the budget; the
// shutdown calls it.
void ForgetPictures();
