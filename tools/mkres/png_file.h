#pragma once
// PNG files for the sharp pictures: 8 bits a channel, RGBA, or RGB when every pixel is opaque.
// Packed as tightly as zlib can; the same picture always gives the same bytes.

#include "tools/mkres/byte_writer.h"
#include "tools/mkres/rgba_image.h"

Bytes EncodePng(const RgbaImage& image);
