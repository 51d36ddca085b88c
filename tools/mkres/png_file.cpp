/*
 * Turns a straight-alpha picture into a complete PNG in memory. The pixels are first packed into
 * rows of three or four bytes each, then libpng compresses the rows and hands its output to a
 * callback that appends it to the result. Errors leave libpng as C++ exceptions, and the encoder
 * frees libpng's structures before passing them on.
 */
#include "tools/mkres/png_file.h"

#include <png.h>

#include <algorithm>
#include <stdexcept>
#include <string>

namespace {

// libpng requires that its error handler does not return; the throw meets that.
[[noreturn]] void ThrowPngError(png_structp, png_const_charp message) {
    throw std::runtime_error(std::string("PNG encoding failed: ") + message);
}

void AppendBytes(png_structp png, png_bytep data, png_size_t length) {
    auto* out = static_cast<Bytes*>(png_get_io_ptr(png));
    out->insert(out->end(), data, data + length);
}

// Given a null flush function, libpng would use its default, which takes the io pointer for a
// FILE.
void NoFlush(png_structp) {}

} // namespace

Bytes EncodePng(const RgbaImage& image) {
    const bool opaque = std::all_of(image.Pixels.begin(), image.Pixels.end(),
                                    [](const Rgba& p) { return p.A == 255; });
    const int channels = opaque ? 3 : 4;
    std::vector<png_byte> rows(image.Pixels.size() * channels);
    for (size_t i = 0; i < image.Pixels.size(); ++i) {
        const Rgba& p = image.Pixels[i];
        png_byte* to = &rows[i * channels];
        to[0] = p.R;
        to[1] = p.G;
        to[2] = p.B;
        if (!opaque) to[3] = p.A;
    }

    Bytes out;
    png_structp png =
        png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, ThrowPngError, nullptr);
    if (!png) throw std::runtime_error("cannot start libpng");
    png_infop info = png_create_info_struct(png);
    try {
        if (!info) throw std::runtime_error("cannot start libpng");
        png_set_write_fn(png, &out, AppendBytes, NoFlush);
        png_set_IHDR(png, info, static_cast<png_uint_32>(image.Width),
                     static_cast<png_uint_32>(image.Height), 8,
                     opaque ? PNG_COLOR_TYPE_RGB : PNG_COLOR_TYPE_RGB_ALPHA, PNG_INTERLACE_NONE,
                     PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
        png_set_compression_level(png, 9);
        png_write_info(png, info);
        const size_t rowBytes = static_cast<size_t>(image.Width) * channels;
        for (int y = 0; y < image.Height; ++y)
            png_write_row(png, &rows[static_cast<size_t>(y) * rowBytes]);
        png_write_end(png, nullptr);
    } catch (...) {
        // A null info is accepted here, so a failed png_create_info_struct can leave this way too.
        png_destroy_write_struct(&png, &info);
        throw;
    }
    png_destroy_write_struct(&png, &info);
    return out;
}
