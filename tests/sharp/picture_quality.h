#pragma once
// How alike two pictures of the same size are, as image people measure it: the peak
// signal-to-noise ratio over the colour channels, and the structural similarity of their
// luminance.

#include "support/screen_snapshot.h"

// 10 log10(255² / mean squared difference) over R, G and B, in dB; infinity for pictures that
// are the same. Pictures of different sizes give NaN.
double Psnr(const Snapshot& a, const Snapshot& b);

// The mean structural similarity (Wang, Bovik, Sheikh and Simoncelli, 2004) of the two
// pictures' luminance (0.299 R + 0.587 G + 0.114 B): 11 x 11 Gaussian windows with sigma 1.5,
// K1 = 0.01, K2 = 0.03, L = 255, averaged over every window that lies wholly inside. 1 for the
// same pictures; NaN for different sizes or a picture smaller than a window.
double Ssim(const Snapshot& a, const Snapshot& b);
