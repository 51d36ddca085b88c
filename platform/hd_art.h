#pragma once
// The sharp pictures for big screens: res044hd.pak beside the game holds each picture the table
// draws again at several times its size, drawn from the same artwork, as a PNG with soft
// (alpha) edges where the small picture has its key colour. An entry is named as the small
// picture's entry with ".png" for its extension ("Royal_Royal_QS.png" beside
// "Royal_Royal_QS.BMP"), or ".jpg" for an opaque picture stored as a JPEG (the backgrounds).
//
// The archive is read where it lies, never unpacked: its directory when it is opened, an
// entry's bytes when a picture asks for its sharp twin. The pictures are decoded only when the
// table is drawn at a scale (platform/hd_pictures.h).

#include "platform/dx_types.h"

#include <memory>
#include <string>
#include <vector>

struct HdPicture {
    std::string Entry;                // its name in the archive
    std::vector<unsigned char> Bytes; // the PNG or JPEG file
    // The size of the small picture it stands for, in table pixels: what it covers on the table.
    int ClassicWidth = 0;
    int ClassicHeight = 0;
};

// Reads the archive's directory. False, with what is wrong in `problem`, for a file that is
// missing or is not a PAK archive; the game is then drawn as it always was.
bool OpenHdArt(const std::string& archive, std::string& problem);
bool HdArtOpen();
void CloseHdArt();

// The twin of the picture the resource tree holds at `treeFile` ("res/Royal/Royal_QS.BMP"):
// read from the archive once and shared by every picture that asks. nullptr when the archive
// is not open or has no such entry (or cannot be read).
std::shared_ptr<const HdPicture> FindHdPicture(const std::string& treeFile);

// Gives `surface` the twin of `treeFile` (or none), which the sharp presenter draws in its
// place; the first surface given a twin sets the size the twin covers. The twin goes as soon as
// the surface's pixels are written.
void AttachHdPicture(SurfaceHandle surface, const std::string& treeFile);

// Every twin found so far: the pictures the table may draw.
const std::vector<std::shared_ptr<const HdPicture>>& FoundHdPictures();
