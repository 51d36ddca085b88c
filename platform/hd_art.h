#pragma once
// The sharp pictures for big screens: res044hd.pak beside the game holds each picture the table
// draws again at several times its size, drawn from the same artwork, as a PNG with soft
// (alpha) edges where the small picture has its key colour. An entry is named as the small
// picture's entry with ".png" for its extension ("Royal_Royal_QS.png" beside
// "Royal_Royal_QS.BMP"), or ".jpg" for an opaque picture stored as a JPEG (the backgrounds).
//
// The archive is read where it lies by the game's PAK reader (resources/zeb_pak.h), never
// unpacked and never held in memory: its directory when it is opened, an entry's bytes each
// time its picture is made for a scale (platform/sharp/scaled_pictures.h), from any thread.

#include "platform/dx_types.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

struct HdPicture {
    std::string Entry; // its name in the archive
    // Its file (a PNG, or a JPEG for an opaque picture) in the archive.
    int32_t Index = 0;
    // The file's length in bytes, as the archive's directory gives it.
    int32_t Length = 0;
    // The size of the small picture it stands for, in table pixels: what it covers on the table.
    int ClassicWidth = 0;
    int ClassicHeight = 0;
};

// Reads the archive's directory. False, with the reader's sentence in `problem`, for a file
// that is missing or is not a PAK archive; the game is then drawn as it always was.
bool OpenHdArt(const std::string& archive, std::string& problem);
bool HdArtOpen();
void CloseHdArt();

// The twin of the picture the resource tree holds at `treeFile` ("res/Royal/Royal_QS.BMP"),
// shared by every picture that asks. nullptr when the archive is not open or has no such entry.
std::shared_ptr<const HdPicture> FindHdPicture(const std::string& treeFile);

// Gives `surface` the twin of `treeFile` (or none), which the sharp presenter draws in its
// place; the first surface given a twin sets the size the twin covers. The twin goes as soon as
// the surface's pixels are written.
void AttachHdPicture(SurfaceHandle surface, const std::string& treeFile);

// The twin's file as the archive holds it. False when the archive is closed or the read fails.
bool ReadHdPicture(const HdPicture& picture, std::vector<unsigned char>& bytes);

// Whether the twin is stored without transparency (a JPEG, by its name): copied, not blended.
bool HdPictureIsOpaque(const HdPicture& picture);

// Every twin found so far: the pictures the table may draw.
const std::vector<std::shared_ptr<const HdPicture>>& FoundHdPictures();
