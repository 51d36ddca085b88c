/*
 * Makes 32-bit ARGB surfaces from PNG bytes or from the game's 16-bit pictures, and resamples such
 * surfaces to their size on screen. Decoding and conversion give straight alpha; scaling
 * premultiplies a copy, filters it with pixman and converts the result back. Each public function
 * leaves its input unchanged and returns a new surface that the caller must free, or nullptr on
 * failure.
 */
#include "platform/picture_scaling.h"

#include "platform/hd_art.h"
#include "platform/picture_size.h"
#include "platform/surface_record.h"

#include <SDL_image.h>
#include <pixman.h>

#include <cmath>
#include <cstdlib>
#include <cstring>

namespace {

constexpr unsigned char PngSignature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};

// Reads a big-endian number, as PNG stores them: bytes 0, 0, 4, 0 give 1024.
uint32_t Big32(const unsigned char* p) {
    return static_cast<uint32_t>(p[0]) << 24 | p[1] << 16 | p[2] << 8 | p[3];
}

// The size the PNG's IHDR gives, checked before anything is decoded.
bool PngFitsTheGame(const std::vector<unsigned char>& bytes) {
    // 24 bytes reach just past the height: 8 of signature, 4 of chunk length, 4 of chunk type,
    // then 4 each for width and height.
    if (bytes.size() < 24 || std::memcmp(bytes.data(), PngSignature, sizeof PngSignature) != 0 ||
        std::memcmp(bytes.data() + 12, "IHDR", 4) != 0)
        return false;
    const int64_t width = Big32(bytes.data() + 16), height = Big32(bytes.data() + 20);
    return width >= 1 && height >= 1 && width <= MaxPictureSide && height <= MaxPictureSide;
}

SDL_Surface* NewArgb(int width, int height) {
    return SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
}

// The pitch counts bytes and may exceed four times the width, so the step is made on a byte
// pointer before the cast.
uint32_t* RowOf(SDL_Surface* s, int y) {
    return reinterpret_cast<uint32_t*>(static_cast<unsigned char*>(s->pixels) +
                                       static_cast<std::ptrdiff_t>(y) * s->pitch);
}

// Back from premultiplied alpha, which the filter works in, to the straight alpha SDL blends.
void Unpremultiply(SDL_Surface* s) {
    for (int y = 0; y < s->h; ++y) {
        uint32_t* row = RowOf(s, y);
        for (int x = 0; x < s->w; ++x) {
            const uint32_t p = row[x];
            const uint32_t a = p >> 24;
            if (a == 0xFF) continue;
            // Handled apart because the division below would be by zero.
            if (a == 0) {
                row[x] = 0;
                continue;
            }
            // Divides by alpha, rounding to nearest: 64 at alpha 128 becomes (64 * 255 + 64) / 128
            // = 128. The cap at 255 keeps a channel larger than its alpha from spilling into the
            // neighbouring one.
            const auto channel = [&](int shift) {
                const uint32_t c = (((p >> shift) & 0xFF) * 255 + a / 2) / a;
                return (c > 255 ? 255 : c) << shift;
            };
            row[x] = a << 24 | channel(16) | channel(8) | channel(0);
        }
    }
}

} // namespace

SDL_Surface* DecodeHdPicture(const HdPicture& picture) {
    if (!PngFitsTheGame(picture.Bytes)) return nullptr;
    SDL_RWops* in =
        SDL_RWFromConstMem(picture.Bytes.data(), static_cast<int>(picture.Bytes.size()));
    if (in == nullptr) return nullptr;
    SDL_Surface* loaded = IMG_LoadPNG_RW(in);
    // IMG_LoadPNG_RW leaves the stream open, so it is closed here whether or not loading
    // succeeded.
    SDL_RWclose(in);
    if (loaded == nullptr) return nullptr;
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(loaded);
    return argb;
}

SDL_Surface* ClassicPictureAsArgb(const DxSurface& picture, bool keyed) {
    SDL_Surface* argb = NewArgb(picture.Width, picture.Height);
    if (argb == nullptr) return nullptr;
    const bool key = keyed && picture.HasColorKey;
    for (int y = 0; y < picture.Height; ++y) {
        const uint16_t* from = picture.Row(y);
        uint32_t* to = RowOf(argb, y);
        for (int x = 0; x < picture.Width; ++x) {
            const uint32_t p = from[x];
            // Compared as the raw 16-bit value, before widening.
            if (key && p == picture.ColorKey) {
                to[x] = 0;
                continue;
            }
            // Repeats each channel's top bits in the empty low ones, so that full intensity
            // reaches 255: red 31 gives 248 + 7, and red 16 gives 128 + 4 = 132.
            const uint32_t r = (p >> 11) << 3 | (p >> 13),
                           g = ((p >> 5) & 63) << 2 | ((p >> 9) & 3);
            const uint32_t b = (p & 31) << 3 | ((p >> 2) & 7);
            to[x] = 0xFF000000u | r << 16 | g << 8 | b;
        }
    }
    return argb;
}

// `from` must already be ARGB8888, since its pixels are read as that format without a check.
SDL_Surface* ScaledPicture(SDL_Surface* from, double contentW, double contentH) {
    if (from == nullptr || contentW <= 0 || contentH <= 0) return nullptr;
    const int width = static_cast<int>(std::ceil(contentW)) + ScaledPadding;
    const int height = static_cast<int>(std::ceil(contentH)) + ScaledPadding;
    SDL_Surface* premultiplied = NewArgb(from->w, from->h);
    SDL_Surface* scaled = NewArgb(width, height);
    if (premultiplied == nullptr || scaled == nullptr ||
        SDL_PremultiplyAlpha(from->w, from->h, SDL_PIXELFORMAT_ARGB8888, from->pixels, from->pitch,
                             SDL_PIXELFORMAT_ARGB8888, premultiplied->pixels,
                             premultiplied->pitch) != 0) {
        // SDL_FreeSurface ignores null, so this one exit serves whichever step failed.
        SDL_FreeSurface(premultiplied);
        SDL_FreeSurface(scaled);
        return nullptr;
    }
    // Both pixman images work directly in the surfaces' memory, so they are released before
    // `premultiplied` is freed.
    pixman_image_t* source = pixman_image_create_bits(PIXMAN_a8r8g8b8, from->w, from->h,
                                                      static_cast<uint32_t*>(premultiplied->pixels),
                                                      premultiplied->pitch);
    pixman_image_t* target = pixman_image_create_bits(
        PIXMAN_a8r8g8b8, width, height, static_cast<uint32_t*>(scaled->pixels), scaled->pitch);
    // Target pixel centres are mapped to the source by the ratio of the sizes.
    const double sx = from->w / contentW, sy = from->h / contentH;
    // The ratio uses the exact content size, not the rounded-up width: 400 pixels shown over 100
    // give 4, and the target centre 0.5 falls at 2.0 in the source.
    pixman_transform_t transform;
    pixman_transform_init_scale(&transform, pixman_double_to_fixed(sx), pixman_double_to_fixed(sy));
    pixman_image_set_transform(source, &transform);
    // Samples beyond the edge repeat the border pixel; otherwise the padding and the outermost
    // pixels would fade to transparent.
    pixman_image_set_repeat(source, PIXMAN_REPEAT_PAD);
    int count = 0;
    pixman_fixed_t* filter = pixman_filter_create_separable_convolution(
        &count, pixman_double_to_fixed(sx), pixman_double_to_fixed(sy), PIXMAN_KERNEL_LINEAR,
        PIXMAN_KERNEL_LINEAR, PIXMAN_KERNEL_BOX, PIXMAN_KERNEL_BOX, 4, 4);
    pixman_image_set_filter(source, PIXMAN_FILTER_SEPARABLE_CONVOLUTION, filter, count);
    // pixman keeps its own copy of the filter, so ours can go before compositing.
    std::free(filter);
    pixman_image_composite32(PIXMAN_OP_SRC, source, nullptr, target, 0, 0, 0, 0, 0, 0, width,
                             height);
    pixman_image_unref(source);
    pixman_image_unref(target);
    SDL_FreeSurface(premultiplied);
    Unpremultiply(scaled);
    return scaled;
}
