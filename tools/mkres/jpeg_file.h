#pragma once
// JPEG pictures through libjpeg (the table backgrounds, which the game converts on unpacking).

#include "tools/mkres/byte_writer.h"
#include "tools/mkres/rgb_image.h"

Bytes EncodeJpeg(const RgbImage& image, int quality);
