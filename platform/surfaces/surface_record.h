#pragma once
// What a SurfaceHandle points at; seen only inside the platform layer.

#include "platform/dx_types.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

struct HdPicture;

// Where a row of a keyed picture has pixels that are drawn: from First up to Last (exclusive);
// Solid when none of them between is the key colour, so that the row is copied whole.
struct KeyedRow {
    int32_t First = 0;
    int32_t Last = 0;
    bool Solid = false;
};

// A number no surface's pixels have had before: every surface starts with one and takes a new
// one whenever its pixels are written.
uint64_t NewSurfaceVersion();

// What a surface made from a picture counts against the pictures' budget (DecodedPictureBudget,
// platform/surfaces.h): counted while the surface lives, counted again for a copy of it.
void CountPictureBytes(std::size_t bytes);
void UncountPictureBytes(std::size_t bytes);
struct PictureBytesShare {
    std::size_t Bytes = 0;

    PictureBytesShare() = default;
    explicit PictureBytesShare(std::size_t bytes) : Bytes(bytes) { CountPictureBytes(Bytes); }
    PictureBytesShare(const PictureBytesShare& other) : PictureBytesShare(other.Bytes) {}
    PictureBytesShare& operator=(const PictureBytesShare& other) {
        CountPictureBytes(other.Bytes);
        UncountPictureBytes(Bytes);
        Bytes = other.Bytes;
        return *this;
    }
    ~PictureBytesShare() { UncountPictureBytes(Bytes); }
};

struct DxSurface {
    int Width = 0;
    int Height = 0;
    // RGB565, row after row, no padding.
    std::vector<uint16_t> Pixels;
    bool HasColorKey = false;
    uint16_t ColorKey = 0;
    // The rows as seen with the key KeyedRowsKey, made by the first keyed blit from the surface.
    // Card faces are opaque but for their corners: most of each row is a plain copy. Whatever
    // writes the pixels drops them (PixelsChanged).
    std::vector<KeyedRow> KeyedRows;
    uint16_t KeyedRowsKey = 0;
    // Made with the rows: the rectangles every pixel of which a keyed blit draws.
    DxRect OpaqueWide{};
    DxRect OpaqueTall{};
    // Tells this surface's pixels apart from any it had before (see NewSurfaceVersion): what was
    // drawn from it, or into it, is known to be out of date when the version moved.
    uint64_t Version = NewSurfaceVersion();
    // The same picture drawn sharp at several times the size, for big screens (platform/hd_art.h).
    std::shared_ptr<const HdPicture> Hd;
    // Its pixels, when they came from a picture file (the kept picture and each copy of it).
    PictureBytesShare Budget;

    void PixelsChanged() {
        KeyedRows.clear();
        Hd.reset();
        Version = NewSurfaceVersion();
    }

    uint16_t* Row(int y) { return Pixels.data() + static_cast<std::size_t>(y) * Width; }
    const uint16_t* Row(int y) const { return Pixels.data() + static_cast<std::size_t>(y) * Width; }
};

// The surface's KeyedRows for its present key, made first when they are missing or were made
// for another key (also OpaqueWide and OpaqueTall).
const std::vector<KeyedRow>& KeyedRowsOf(DxSurface& surface);

// The drawing steps behind BltFast and FillSurfaceRect, for rectangles already checked to lie
// inside both surfaces.
void CopyRectangle(DxSurface& target, int32_t x, int32_t y, DxSurface& source, const DxRect& r,
                   bool useColorKey);
void FillRectangle(DxSurface& target, const DxRect& r, uint16_t color);
