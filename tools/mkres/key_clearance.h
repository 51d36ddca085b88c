#pragma once
// Card faces keep clear of the colours around the colour key.
//
// Those colours are what a keyed edge gone wrong looks like: a soft edge mixed into magenta
// shows on the table as a pink fringe around the card, and the archive's checks look for
// exactly them. A few decks paint hot pinks of their own there (robes of the court cards), which
// nobody could then tell from such a fringe. A face pixel in the range is moved just out of it
// along the one channel that needs the smallest step, a few units that no eye sees; every other
// pixel, and so every deck without such colours, stays exactly as rendered.

#include "tools/mkres/rgb_image.h"

// Red and blue above 200 with green below 120, the key itself excepted.
bool NearKey(Rgb c);

// The colour itself outside the range; inside it, the nearest colour outside: the channel that
// lies closest to the range's edge is set on that edge, just outside (on a tie blue before
// red before green).
Rgb OutOfKeyRange(Rgb c);

// The picture with every pixel but the key moved out of the range.
RgbImage ClearOfKey(RgbImage image);
