#pragma once
// Pictures made ready for the sharp presenter: 32-bit ARGB with straight alpha, in SDL surfaces,
// scaled to the size they show at with a filter that averages every source pixel a target pixel
// covers (pixman's separable convolution), so that a picture four times too big shrinks without
// losing lines or flickering.

#include "platform/dx_types.h"

#include <SDL.h>

struct HdPicture;

// Extra columns and rows, right and bottom, that repeat the picture's edge: a part of the
// picture placed on the output's pixel grid may take up to two pixels more than its own
// rounded size (see platform/output_scale.h).
inline constexpr int ScaledPadding = 2;

// The twin's PNG decoded into a new surface; nullptr for bytes that are not a PNG the game can
// draw (MaxPictureSide either way at most).
SDL_Surface* DecodeHdPicture(const HdPicture& picture);

// The small picture itself in ARGB: its key colour transparent when `keyed` (and it has a key).
SDL_Surface* ClassicPictureAsArgb(const DxSurface& picture, bool keyed);

// A new surface showing all of `from` over contentW x contentH output pixels (fractions
// allowed), starting at its top left corner, plus ScaledPadding. nullptr when out of memory.
SDL_Surface* ScaledPicture(SDL_Surface* from, double contentW, double contentH);
