#pragma once
// Pictures made ready for the sharp presenter: 32-bit ARGB with straight alpha, in SDL surfaces,
// scaled to the size they show at with a filter that averages every source pixel a target pixel
// covers (pixman's separable convolution), so that a picture four times too big shrinks without
// losing lines or flickering.

#include "platform/dx_types.h"
#include "platform/picture_size.h"

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <vector>

struct SDL_Surface;

// Extra columns and rows, right and bottom, that repeat the picture's edge: a part of the
// picture placed on the output's pixel grid may take up to two pixels more than its own
// rounded size (see platform/sharp/output_scale.h).
inline constexpr int ScaledPadding = 2;

// A twin's PNG (or JPEG, for an opaque picture) decoded into a new surface, in the layout the
// decoder gives; nullptr for bytes that are not a PNG or JPEG the game can draw (its header
// says at most MaxPictureSide either way, checked before decoding). A JPEG is decoded at the
// smallest of its eighths that still covers shownW x shownH output pixels. The decoding gives
// up (nullptr) at the next row once `stop` is set.
// The most DecodeHdPicture holds while it decodes a picture of `header` for shownW x shownH, the
// picture it gives included: asked before decoding, so that the bytes are counted first.
std::size_t HdDecodingBytes(const PictureHeader& header, double shownW, double shownH);

SDL_Surface* DecodeHdPicture(const std::vector<unsigned char>& bytes, double shownW, double shownH,
                             const std::atomic<bool>& stop);

// Every pixel of the ARGB surface has alpha 255.
bool PictureIsOpaque(SDL_Surface* picture);

// An RGB565 colour as 0xRRGGBB, each channel's bits repeated into its low bits (white stays
// white).
uint32_t ExpandRgb565(uint16_t color);

// The small picture itself in ARGB: its key colour transparent when `keyed` (and it has a key).
SDL_Surface* ClassicPictureAsArgb(const DxSurface& picture, bool keyed);
// The same into `argb`, an ARGB surface of the picture's size.
void CopyClassicPicture(const DxSurface& picture, bool keyed, SDL_Surface* argb);

// A new ARGB surface, transparent, of the size a picture shown over contentW x contentH output
// pixels (fractions allowed) is scaled to: rounded up, plus ScaledPadding. nullptr when out of
// memory.
SDL_Surface* NewScaledSurface(double contentW, double contentH);

// Draws all of `from` into `into` (made by NewScaledSurface for the same content size) over the
// content size from its top left corner; the padding repeats the edge. `from` (as
// DecodeHdPicture or ClassicPictureAsArgb made it) is used up: its colour is premultiplied on
// the way. False for a `from` of a layout that cannot be scaled, and when it stops at the next
// row because `stop` (when given) is set.
bool ScalePictureInto(SDL_Surface* from, SDL_Surface* into, double contentW, double contentH,
                      const std::atomic<bool>* stop = nullptr);

// The same for a small picture (ClassicPictureAsArgb) shown larger: interpolated between the
// nearest four pixels, which is quick (the back buffer is drawn so for the frames before the
// twins are ready). False when it cannot be done.
bool EnlargePictureInto(SDL_Surface* from, SDL_Surface* into, double contentW, double contentH);
