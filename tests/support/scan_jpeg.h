#pragma once
// Progressive JPEGs of any number of scans, made with libjpeg: the usual tools make ten, a
// hostile file thousands, and each scan makes the decoder go over the whole picture again.

#include <string>

namespace ScanJpeg {

// The most scans a JPEG of three components can be split into.
inline constexpr int MostScans = 1 + 3 * 63 * 11;

// A width x height colour JPEG of noisy stripes in exactly `scans` scans (1 to MostScans): one scan
// of the DC coefficients of every component, then the AC coefficients one by one, each sent in up
// to eleven steps of precision.
std::string Progressive(int width, int height, int scans);

} // namespace ScanJpeg
