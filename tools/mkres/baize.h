#pragma once
// The green cloth of the table: soft mottling, a fine fuzz of fibres and the light of a lamp
// above the middle of the table.

#include "tools/mkres/rgb_image.h"

#include <cstdint>

// The cloth of a width x height table, drawn `scale` times larger: the same cloth, its fibres
// finer.
RgbImage DrawBaize(int width, int height, uint64_t seed, int scale = 1);
