#pragma once
// Every picture and font strip the table draws, loaded from the resource tree into surfaces.

#include "platform/dx_types.h"
#include "scene/bitmap_font.h"

#include <array>
#include <string>

// The pointer is drawn as this square from the corner of its picture, whatever the picture's size.
inline constexpr int PointerSize = 32;

struct ImageAssets {
    SurfaceHandle Background = nullptr;
    SurfaceHandle CardBack = nullptr;
    std::array<SurfaceHandle, 53> CardFaces{}; // by card id, 0..51 loaded
    SurfaceHandle ScorePage = nullptr;
    SurfaceHandle PassMarkFrame = nullptr;
    SurfaceHandle FocusFrame = nullptr; // the pass-mark frame in the keyboard focus's colour
    SurfaceHandle LineHorz1 = nullptr;
    SurfaceHandle LineVert = nullptr;
    SurfaceHandle LineHorz2 = nullptr;
    SurfaceHandle MousePointer = nullptr; // 32 x 32, hot spot (16, 16)
    clsDXBitmapFont PointerFont;
    clsDXBitmapFont ClockFont;
    clsDXBitmapFont CaptionFont;
    std::array<clsDXBitmapFont, 12> ScoreFonts; // one per score-table line, 0..10 loaded
};

extern ImageAssets Images;

// Loads every picture and strip (again, after a lost display: the pictures are then taken from
// memory, the tree being gone), keys them, builds the card image names and sets G.CardHeight by
// deck. A picture that cannot be loaded ends the game with the loader's error box.
void LoadImages();

// Lets every surface and strip go; the game's exit calls it before the shutdown.
void ReleaseImages();
