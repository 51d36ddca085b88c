/*
 * Compresses an RGB picture to JPEG in memory with libjpeg. Fatal library errors become
 * exceptions, so one catch block can release the compressor and the buffer before passing the
 * error on.
 */
#include "tools/mkres/jpeg_file.h"

// jpeglib.h needs FILE and size_t declared first.
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <jpeglib.h>
#include <stdexcept>
#include <string>

namespace {

// libjpeg expects this handler not to return; its default one would end the process.
[[noreturn]] void ThrowJpegError(j_common_ptr info) {
    char message[JMSG_LENGTH_MAX];
    (*info->err->format_message)(info, message);
    throw std::runtime_error(std::string("JPEG encoding failed: ") + message);
}

} // namespace

Bytes EncodeJpeg(const RgbImage& image, int quality) {
    jpeg_compress_struct info{};
    jpeg_error_mgr errors{};
    info.err = jpeg_std_error(&errors);
    errors.error_exit = ThrowJpegError;
    // Null and zero make jpeg_mem_dest allocate the buffer itself; freeing it is left to this
    // function, on both ways out.
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    jpeg_create_compress(&info);
    try {
        jpeg_mem_dest(&info, &buffer, &size);
        info.image_width = static_cast<JDIMENSION>(image.Width);
        info.image_height = static_cast<JDIMENSION>(image.Height);
        info.input_components = 3;
        info.in_color_space = JCS_RGB;
        jpeg_set_defaults(&info);
        jpeg_set_quality(&info, quality, TRUE);
        info.optimize_coding = TRUE;
        jpeg_start_compress(&info, TRUE);
        // Rows are passed as raw bytes, which needs pixels of exactly three bytes.
        static_assert(sizeof(Rgb) == 3);
        while (info.next_scanline < info.image_height) {
            // libjpeg takes non-const rows but only reads them.
            auto* row = const_cast<JSAMPLE*>(reinterpret_cast<const JSAMPLE*>(
                &image.Pixels[static_cast<size_t>(info.next_scanline) * image.Width]));
            jpeg_write_scanlines(&info, &row, 1);
        }
        // Only this call gives buffer and size their final values, so the copy comes after it.
        jpeg_finish_compress(&info);
    } catch (...) {
        jpeg_destroy_compress(&info);
        std::free(buffer);
        throw;
    }
    jpeg_destroy_compress(&info);
    Bytes out(buffer, buffer + size);
    std::free(buffer);
    return out;
}
