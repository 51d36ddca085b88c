#pragma once
// Drawing a frame only where it differs from the last one.
//
// Between BeginRecordedFrame and FinishRecordedFrame every blit and fill into the target is
// noted instead of done. Finishing sorts the notes by the squares of the target they touch and
// draws again, in the order noted, only the squares whose notes differ from those of the last
// recorded frame: another picture, the same picture with other pixels or another key, another
// part of it, another place. A drawing step sets each pixel it touches from its source or leaves
// it as it was, so drawing a square's steps a second time leaves it as the first time did: the
// squares not drawn again already look as drawing the whole frame would have made them.

#include "platform/dx_types.h"

#include <cstdint>
#include <vector>

// One noted step: the rectangle To of the target copied from Source (its corner at SourceX,
// SourceY), or filled with Color when there is no source. Print tells the step apart from any
// step that would draw other pixels.
struct DrawStep {
    DxSurface* Source = nullptr;
    int32_t SourceX = 0;
    int32_t SourceY = 0;
    DxRect To{};
    bool UseColorKey = false;
    uint16_t Color = 0;
    uint64_t Print = 0;
};

// Starts noting what is drawn into `target`. `whole`: draw every square again (the window may
// have lost the picture). Every square is also drawn again when the target was written to since
// the last recorded frame, or is not the surface that frame was drawn into.
void BeginRecordedFrame(SurfaceHandle target, bool whole);
// Draws what changed, as above, and stops noting.
void FinishRecordedFrame();
// The target is about to go away: what is noted is dropped, and the next frame is drawn whole.
void ForgetRecordedFrames();
// The rectangles of the target the last finished frame drew again, top to bottom.
const std::vector<DxRect>& RedrawnAreas();

// For the platform's own drawing steps, with rectangles already checked to fit: true when the
// step was noted for the frame being recorded, and is not to be done now.
bool NoteBlit(DxSurface& target, int32_t x, int32_t y, DxSurface& source, const DxRect& r,
              bool useColorKey);
bool NoteFill(DxSurface& target, const DxRect& r, uint16_t color);

// For the copy of the target into the window: true when only `areas` changed since the last
// time this was asked, that is, a recorded frame was finished since then and nothing else has
// written to the target. Asking forgets the frame.
bool TakeRedrawnAreas(const DxSurface& target, const std::vector<DxRect>*& areas);

// Every step of the last finished frame, in order, when they still make up the whole of what
// `target` holds: that frame was drawn into it, every step of it was noted, none copied from
// the target itself, and nothing has written to it since. Then a picture at another scale can
// be drawn from the same steps. The sources are the surfaces as they are now.
const std::vector<DrawStep>* StepsOfLastFrame(const DxSurface& target);
