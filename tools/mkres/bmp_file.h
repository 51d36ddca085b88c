#pragma once
// 24-bit uncompressed Windows bitmaps, the format the game's picture loader reads.

#include "tools/mkres/byte_writer.h"
#include "tools/mkres/rgb_image.h"

Bytes EncodeBmp(const RgbImage& image);
