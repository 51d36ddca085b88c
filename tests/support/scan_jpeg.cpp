/*
 * Builds a scan script of an exact length and has libjpeg compress a synthetic picture by it into
 * memory. The script opens with one DC scan and then spends the remaining scans on single AC
 * coefficients, component by component. The compressor only borrows the script, so it lives until
 * compression is finished, and the result is copied out of libjpeg's buffer.
 */
#include "support/scan_jpeg.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include <jpeglib.h>

namespace ScanJpeg {

namespace {

// libjpeg's deepest successive approximation for 8-bit samples: bits 10 down to 0.
constexpr int Steps = 11;

std::vector<jpeg_scan_info> ScriptOf(int scans) {
    std::vector<jpeg_scan_info> script;
    script.push_back({3, {0, 1, 2, 0}, 0, 0, 0, 0});
    for (int component = 0; component < 3; ++component)
        for (int k = 1; k < 64; ++k) {
            // The scans still wanted cap the steps: for 14 scans the first coefficient takes 11,
            // the second min(11, 14 - 12) = 2, and the third gets 0, which ends the script.
            const int steps = std::min(Steps, scans - static_cast<int>(script.size()));
            if (steps <= 0) return script;
            script.push_back({1, {component, 0, 0, 0}, k, k, 0, steps - 1});
            // Each refinement adds one bit, starting where the scan before stopped: with 4 steps
            // the low bit goes 3, 2, 1, 0.
            for (int bit = steps - 1; bit > 0; --bit)
                script.push_back({1, {component, 0, 0, 0}, k, k, bit, bit - 1});
        }
    return script;
}

} // namespace

std::string Progressive(int width, int height, int scans) {
    if (scans < 1 || scans > MostScans) std::abort();
    const std::vector<jpeg_scan_info> script = ScriptOf(scans);
    jpeg_compress_struct info;
    jpeg_error_mgr errors;
    info.err = jpeg_std_error(&errors);
    jpeg_create_compress(&info);
    unsigned char* out = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&info, &out, &size);
    info.image_width = static_cast<JDIMENSION>(width);
    info.image_height = static_cast<JDIMENSION>(height);
    info.input_components = 3;
    info.in_color_space = JCS_RGB;
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, 95, TRUE);
    // Set after jpeg_set_defaults, which clears any scan script.
    info.scan_info = script.data();
    info.num_scans = static_cast<int>(script.size());
    jpeg_start_compress(&info, TRUE);
    std::vector<unsigned char> row(static_cast<std::size_t>(width) * 3);
    // Stripes with a little noise: every coefficient band gets data to decode, and the file
    // stays a few bytes per pixel.
    uint32_t noise = 12345;
    while (info.next_scanline < info.image_height) {
        for (std::size_t i = 0; i < row.size(); ++i) {
            noise = noise * 1664525u + 1013904223u;
            row[i] =
                static_cast<unsigned char>((i / 3 + info.next_scanline) * 8 % 192 + (noise >> 28));
        }
        JSAMPROW rows[] = {row.data()};
        jpeg_write_scanlines(&info, rows, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    std::string bytes(reinterpret_cast<const char*>(out), size);
    // jpeg_mem_dest allocated this buffer, and destroying the compressor does not free it.
    std::free(out);
    return bytes;
}

} // namespace ScanJpeg
