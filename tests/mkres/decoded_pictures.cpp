/*
 * Decodes a whole PNG or JPEG held in memory into the same RGBA bitmap, so callers can compare
 * pixels whatever the file format. The PNG path lets libpng convert the entire picture at once,
 * while the JPEG path reads RGB rows one by one and adds alpha 255. A PNG that cannot be decoded
 * comes back as an empty 0x0 bitmap.
 */
#include "tests/mkres/decoded_pictures.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <jpeglib.h>
#include <png.h>

AlphaBitmap DecodePng(const Bytes& file) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    AlphaBitmap out;
    if (!png_image_begin_read_from_memory(&image, file.data(), file.size())) {
        ADD_FAILURE() << "not a PNG file: " << image.message;
        return out;
    }
    // Set after the begin call, which fills in the file's own format; the finish call then
    // converts to four bytes a pixel, as AlphaPixel is laid out.
    image.format = PNG_FORMAT_RGBA;
    std::vector<AlphaPixel> pixels(static_cast<size_t>(image.width) * image.height);
    if (!png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr)) {
        ADD_FAILURE() << "broken PNG file: " << image.message;
        return out;
    }
    out.Width = static_cast<int>(image.width);
    out.Height = static_cast<int>(image.height);
    out.Pixels = std::move(pixels);
    return out;
}

AlphaBitmap DecodeJpeg(const Bytes& file) {
    jpeg_decompress_struct info{};
    jpeg_error_mgr errors{};
    info.err = jpeg_std_error(&errors);
    jpeg_create_decompress(&info);
    jpeg_mem_src(&info, file.data(), static_cast<unsigned long>(file.size()));
    AlphaBitmap out;
    // libjpeg's default error handler ends the process on a broken file, which fails the test.
    jpeg_read_header(&info, TRUE);
    // Reading the header sets a default here, so the override must follow it and precede the
    // start; the row buffer counts on three bytes a pixel.
    info.out_color_space = JCS_RGB;
    jpeg_start_decompress(&info);
    out.Width = static_cast<int>(info.output_width);
    out.Height = static_cast<int>(info.output_height);
    out.Pixels.resize(static_cast<size_t>(out.Width) * out.Height);
    std::vector<JSAMPLE> row(static_cast<size_t>(out.Width) * 3);
    while (info.output_scanline < info.output_height) {
        // Taken before the read, which advances output_scanline.
        const int y = static_cast<int>(info.output_scanline);
        JSAMPROW rows[] = {row.data()};
        jpeg_read_scanlines(&info, rows, 1);
        for (int x = 0; x < out.Width; ++x)
            out.Pixels[static_cast<size_t>(y) * out.Width + x] = {row[x * 3], row[x * 3 + 1],
                                                                  row[x * 3 + 2], 255};
    }
    jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
    return out;
}
