#pragma once
// Off-screen surfaces: 16-bit RGB565 pictures in memory, loaded from Windows bitmap or JPEG
// files, with an optional source colour key.

#include "platform/dx_types.h"

#include <cstdint>
#include <string>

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

// Loads a picture file into a new surface of the picture's own size. Every picture read is kept
// decoded in memory, and a later load of the same path is served from there: the images can be
// rebuilt after a lost display even though the resource tree is gone by then.
// On failure `surface` is left alone and `error` says why.
bool LoadPictureSurface(const std::string& file, SurfaceHandle& surface, PictureError& error);

// The loader the image loading uses: replaces (and releases) what `surface` held; a picture
// that cannot be loaded ends the game with "Error in function CreateSurfaceFromFile() ".
// `UseVidMem` is accepted for the options' sake; every surface lives in system memory.
void CreateSurfaceFromFile(SurfaceHandle& surface, const std::string& file, bool UseVidMem);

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
// file the image loading reads).
bool ConvertJpegToBmp(const std::string& jpegPath, const std::string& bmpPath);

// Drops the pictures kept in memory; the shutdown calls it.
void ForgetPictures();
