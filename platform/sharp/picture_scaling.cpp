#include "platform/sharp/picture_scaling.h"

#include "platform/picture_size.h"
#include "platform/surfaces/jpeg_errors.h"
#include "platform/surfaces/surface_record.h"

#include <SDL_image.h>
#include <pixman.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdlib>
#include <cstring>

namespace {

SDL_Surface* NewArgb(int width, int height) {
    return SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
}

// The decoders' layouts pixman reads as they are: SDL_image gives RGB24 for an opaque PNG or a
// JPEG and RGBA32 for a PNG with alpha; 0 for any other.
pixman_format_code_t PixmanFormatOf(const SDL_Surface* s) {
    switch (s->format->format) {
    case SDL_PIXELFORMAT_RGB24:
        return PIXMAN_b8g8r8; // bytes R, G, B: a little-endian 0xBBGGRR
    case SDL_PIXELFORMAT_RGBA32:
        return PIXMAN_a8b8g8r8;
    case SDL_PIXELFORMAT_ARGB8888:
        return PIXMAN_a8r8g8b8;
    default:
        return static_cast<pixman_format_code_t>(0);
    }
}

bool Stopped(const std::atomic<bool>* stop) {
    return stop != nullptr && stop->load(std::memory_order_relaxed);
}

uint32_t* RowOf(SDL_Surface* s, int y) {
    return reinterpret_cast<uint32_t*>(static_cast<unsigned char*>(s->pixels) +
                                       static_cast<std::ptrdiff_t>(y) * s->pitch);
}

// Gives every pixel of a 32-bit surface with alpha in the top byte (ARGB8888 and ABGR8888
// alike: the three colour bytes are treated the same) whose alpha is not 255 each colour byte
// made anew by `channel(colour, alpha)`.
template <typename Channel>
bool ChangeTranslucentPixels(SDL_Surface* s, const std::atomic<bool>* stop, Channel channel) {
    for (int y = 0; y < s->h; ++y) {
        if (Stopped(stop)) return false;
        uint32_t* row = RowOf(s, y);
        for (int x = 0; x < s->w; ++x) {
            const uint32_t p = row[x];
            const uint32_t a = p >> 24;
            if (a == 0xFF) continue;
            const auto at = [&](int shift) { return channel((p >> shift) & 0xFF, a) << shift; };
            row[x] = a << 24 | at(16) | at(8) | at(0);
        }
    }
    return true;
}

// Colour times alpha, in place: pixman filters premultiplied colour.
bool Premultiply(SDL_Surface* s, const std::atomic<bool>* stop) {
    return ChangeTranslucentPixels(s, stop,
                                   [](uint32_t c, uint32_t a) { return (c * a + 127) / 255; });
}

// Back from premultiplied alpha to the straight alpha SDL blends.
bool Unpremultiply(SDL_Surface* s, const std::atomic<bool>* stop = nullptr) {
    return ChangeTranslucentPixels(s, stop, [](uint32_t c, uint32_t a) {
        return a == 0 ? 0 : std::min<uint32_t>((c * 255 + a / 2) / a, 255);
    });
}

// The n of the n/8 a JPEG of width x height is decoded at to cover shownW x shownH.
unsigned JpegEighths(double width, double height, double shownW, double shownH) {
    for (unsigned n = 1; n < 8; ++n)
        if (width * n / 8.0 >= shownW && height * n / 8.0 >= shownH) return n;
    return 8;
}

// libjpeg decodes a JPEG at n/8 of its size (n from 1 to 8) as cheaply as whole, or cheaper:
// the smallest n that still gives at least the size shown, straight into ARGB. Nothing here
// may need a destructor, as an error jumps over this function's frames.
SDL_Surface* DecodeJpegAtLeast(const std::vector<unsigned char>& bytes, double shownW,
                               double shownH, const std::atomic<bool>& stop) {
    jpeg_decompress_struct info;
    JpegErrors errors;
    UseJpegErrors(info, errors);
    UseJpegStop(info, errors, stop);
    SDL_Surface* volatile decoded = nullptr;
    if (setjmp(errors.Back) != 0) {
        jpeg_destroy_decompress(&info);
        SDL_FreeSurface(decoded);
        return nullptr;
    }
    jpeg_create_decompress(&info);
    jpeg_mem_src(&info, bytes.data(), static_cast<unsigned long>(bytes.size()));
    jpeg_read_header(&info, TRUE);
    info.scale_denom = 8;
    info.scale_num = JpegEighths(info.image_width, info.image_height, shownW, shownH);
    // Bytes B, G, R, A (A always opaque): ARGB8888 as a little-endian number.
    info.out_color_space = SDL_BYTEORDER == SDL_LIL_ENDIAN ? JCS_EXT_BGRA : JCS_EXT_ARGB;
    jpeg_start_decompress(&info);
    decoded = NewArgb(static_cast<int>(info.output_width), static_cast<int>(info.output_height));
    if (decoded == nullptr) {
        jpeg_destroy_decompress(&info);
        return nullptr;
    }
    while (info.output_scanline < info.output_height) {
        JSAMPROW row =
            reinterpret_cast<JSAMPROW>(RowOf(decoded, static_cast<int>(info.output_scanline)));
        jpeg_read_scanlines(&info, &row, 1);
    }
    jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
    return decoded;
}

SDL_RWops* MemoryOf(SDL_RWops* reader) {
    return static_cast<SDL_RWops*>(reader->hidden.unknown.data1);
}

// A reader of `bytes` in memory whose reads fail once `stop` is set: the PNG decoder reads a
// few kilobytes at a time and gives up at the first read that fails.
SDL_RWops* StoppableReader(const std::vector<unsigned char>& bytes, const std::atomic<bool>& stop) {
    SDL_RWops* memory = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    SDL_RWops* reader = memory != nullptr ? SDL_AllocRW() : nullptr;
    if (reader == nullptr) {
        if (memory != nullptr) SDL_RWclose(memory);
        return nullptr;
    }
    reader->type = SDL_RWOPS_UNKNOWN;
    reader->hidden.unknown.data1 = memory;
    reader->hidden.unknown.data2 = const_cast<std::atomic<bool>*>(&stop);
    reader->size = [](SDL_RWops* r) { return SDL_RWsize(MemoryOf(r)); };
    reader->seek = [](SDL_RWops* r, Sint64 offset, int whence) {
        return SDL_RWseek(MemoryOf(r), offset, whence);
    };
    reader->read = [](SDL_RWops* r, void* to, size_t size, size_t count) -> size_t {
        if (Stopped(static_cast<const std::atomic<bool>*>(r->hidden.unknown.data2))) return 0;
        return SDL_RWread(MemoryOf(r), to, size, count);
    };
    reader->write = [](SDL_RWops*, const void*, size_t, size_t) -> size_t { return 0; };
    reader->close = [](SDL_RWops* r) {
        const int closed = SDL_RWclose(MemoryOf(r));
        SDL_FreeRW(r);
        return closed;
    };
    return reader;
}

} // namespace

std::size_t HdDecodingBytes(const PictureHeader& header, double shownW, double shownH) {
    const auto pixels = [](double w, double h) {
        return static_cast<std::size_t>(std::ceil(w)) * static_cast<std::size_t>(std::ceil(h));
    };
    if (header.Format == PictureFormat::Jpeg) {
        const double n = JpegEighths(static_cast<double>(header.Width),
                                     static_cast<double>(header.Height), shownW, shownH) /
                         8.0;
        // The ARGB picture at its eighths; a JPEG of several scans keeps every coefficient of
        // the whole picture too, two bytes each.
        const std::size_t decoded = 4 * pixels(header.Width * n, header.Height * n);
        return decoded + (header.Scans > 1 ? 2 * static_cast<std::size_t>(header.Coefficients) : 0);
    }
    // A PNG decodes to at most four bytes a pixel; one of a byte a pixel (a palette, grey) is
    // then converted to four while both are held.
    return 5 * pixels(static_cast<double>(header.Width), static_cast<double>(header.Height));
}

SDL_Surface* DecodeHdPicture(const std::vector<unsigned char>& bytes, double shownW, double shownH,
                             const std::atomic<bool>& stop) {
    PictureHeader header;
    std::string problem;
    if (!ReadPictureHeaderOfBytes(bytes.data(), bytes.size(), header, problem) ||
        !PictureFitsTheGame(header) || header.Format == PictureFormat::Bmp)
        return nullptr;
    if (header.Format == PictureFormat::Jpeg) return DecodeJpegAtLeast(bytes, shownW, shownH, stop);
    SDL_RWops* in = StoppableReader(bytes, stop);
    if (in == nullptr) return nullptr;
    SDL_Surface* loaded = IMG_LoadPNG_RW(in);
    SDL_RWclose(in);
    if (loaded == nullptr || PixmanFormatOf(loaded) != 0) return loaded;
    // A palette or another layout: made ARGB first.
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(loaded);
    return argb;
}

bool PictureIsOpaque(SDL_Surface* picture) {
    for (int y = 0; y < picture->h; ++y) {
        const uint32_t* row = RowOf(picture, y);
        for (int x = 0; x < picture->w; ++x)
            if ((row[x] >> 24) != 0xFF) return false;
    }
    return true;
}

uint32_t ExpandRgb565(uint16_t c) {
    const uint32_t r = (c >> 11) << 3 | (c >> 13), g = ((c >> 5) & 63) << 2 | ((c >> 9) & 3);
    const uint32_t b = (c & 31) << 3 | ((c >> 2) & 7);
    return r << 16 | g << 8 | b;
}

SDL_Surface* ClassicPictureAsArgb(const DxSurface& picture, bool keyed) {
    SDL_Surface* argb = NewArgb(picture.Width, picture.Height);
    if (argb != nullptr) CopyClassicPicture(picture, keyed, argb);
    return argb;
}

void CopyClassicPicture(const DxSurface& picture, bool keyed, SDL_Surface* argb) {
    const bool key = keyed && picture.HasColorKey;
    for (int y = 0; y < picture.Height; ++y) {
        const uint16_t* from = picture.Row(y);
        uint32_t* to = RowOf(argb, y);
        for (int x = 0; x < picture.Width; ++x) {
            const uint32_t p = from[x];
            if (key && p == picture.ColorKey) {
                to[x] = 0;
                continue;
            }
            to[x] = 0xFF000000u | ExpandRgb565(static_cast<uint16_t>(p));
        }
    }
}

SDL_Surface* NewScaledSurface(double contentW, double contentH) {
    if (!(contentW > 0 && contentH > 0 && contentW <= MaxPictureSide * 8 &&
          contentH <= MaxPictureSide * 8))
        return nullptr;
    return NewArgb(static_cast<int>(std::ceil(contentW)) + ScaledPadding,
                   static_cast<int>(std::ceil(contentH)) + ScaledPadding);
}

bool ScalePictureInto(SDL_Surface* from, SDL_Surface* scaled, double contentW, double contentH,
                      const std::atomic<bool>* stop) {
    if (from == nullptr || scaled == nullptr || contentW <= 0 || contentH <= 0) return false;
    const pixman_format_code_t format = PixmanFormatOf(from);
    if (format == 0) return false;
    const int width = scaled->w, height = scaled->h;
    // pixman filters premultiplied colour: a soft edge's colour must not bleed as if opaque.
    if (SDL_ISPIXELFORMAT_ALPHA(from->format->format) && !Premultiply(from, stop)) return false;
    pixman_image_t* source = pixman_image_create_bits(
        format, from->w, from->h, static_cast<uint32_t*>(from->pixels), from->pitch);
    pixman_image_t* target = pixman_image_create_bits(
        PIXMAN_a8r8g8b8, width, height, static_cast<uint32_t*>(scaled->pixels), scaled->pitch);
    // Target pixel centres are mapped to the source by the ratio of the sizes.
    const double sx = from->w / contentW, sy = from->h / contentH;
    pixman_transform_t transform;
    pixman_transform_init_scale(&transform, pixman_double_to_fixed(sx), pixman_double_to_fixed(sy));
    pixman_image_set_transform(source, &transform);
    pixman_image_set_repeat(source, PIXMAN_REPEAT_PAD);
    // Shrinking averages the source pixels each target pixel covers; enlarging (a picture
    // without a twin) interpolates between the nearest four.
    const auto reconstruct = [](double scale) {
        return scale > 1 ? PIXMAN_KERNEL_IMPULSE : PIXMAN_KERNEL_LINEAR;
    };
    int count = 0;
    pixman_fixed_t* filter = pixman_filter_create_separable_convolution(
        &count, pixman_double_to_fixed(sx), pixman_double_to_fixed(sy), reconstruct(sx),
        reconstruct(sy), PIXMAN_KERNEL_BOX, PIXMAN_KERNEL_BOX, 4, 4);
    pixman_image_set_filter(source, PIXMAN_FILTER_SEPARABLE_CONVOLUTION, filter, count);
    std::free(filter);
    // A few rows at a time, to stop soon when asked (each call costs pixman a set-up of its
    // own); each target pixel is made from the source alone, so the bands come out as the
    // whole would.
    constexpr int Band = 8;
    int y = 0;
    for (; y < height && !Stopped(stop); y += Band)
        pixman_image_composite32(PIXMAN_OP_SRC, source, nullptr, target, 0, y, 0, 0, 0, y, width,
                                 std::min(Band, height - y));
    y = std::min(y, height);
    pixman_image_unref(source);
    pixman_image_unref(target);
    return y == height && Unpremultiply(scaled, stop);
}

bool EnlargePictureInto(SDL_Surface* from, SDL_Surface* into, double contentW, double contentH) {
    if (from == nullptr || into == nullptr || from->format->format != SDL_PIXELFORMAT_ARGB8888 ||
        into->format->format != SDL_PIXELFORMAT_ARGB8888)
        return false;
    const int width = std::min(static_cast<int>(std::ceil(contentW)), into->w);
    const int height = std::min(static_cast<int>(std::ceil(contentH)), into->h);
    SDL_Rect content{0, 0, width, height};
    if (SDL_SoftStretchLinear(from, nullptr, into, &content) != 0) return false;
    // The padding repeats the last column and row.
    for (int y = 0; y < into->h; ++y) {
        uint32_t* row = RowOf(into, y);
        if (y >= height) std::memcpy(row, RowOf(into, height - 1), static_cast<size_t>(width) * 4);
        std::fill(row + width, row + into->w, row[width - 1]);
    }
    // The small picture's pixels are opaque or wholly transparent (and black): premultiplied
    // already, so that the stretch blends no colour from its transparent pixels.
    Unpremultiply(into);
    return true;
}
