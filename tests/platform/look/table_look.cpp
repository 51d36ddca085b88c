// A program for looking at the display by eye (not shipped, not a test): opens the display,
// draws a table of stand-in pictures and text, presents it for a while, prints the frame rate
// and writes the back buffer to a bitmap. Run it under Xvfb and take a screenshot:
//   xvfb-run -s "-screen 0 1024x768x24" sh -c 'build/tests/platform/platform_look full
//     strip.bmp 3 back.bmp & sleep 2; import -window root shot.png; wait'
// Arguments: full|window, a font strip (tests/platform/look/make_strip.sh makes one), seconds,
// the bitmap to write.

#include "platform/blit.h"
#include "platform/display.h"
#include "platform/display_state.h"
#include "platform/frame_timing.h"
#include "platform/input.h"
#include "platform/shutdown.h"
#include "platform/surfaces.h"
#include "scene/bitmap_font.h"
#include "scene/mouse_pointer.h"

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {
SurfaceHandle SolidSurface(int w, int h, uint16_t color) {
    SurfaceHandle s = CreateSurface(w, h);
    FillSurfaceRect(s, {}, color);
    return s;
}

// Baize: green with a fine irregular weave, a white frame on the buffer's edge and a
// checkerboard of single pixels to judge the scaling by.
SurfaceHandle MakeBackground() {
    SurfaceHandle s = CreateSurface(800, 600);
    uint32_t seed = 12345;
    for (int y = 0; y < 600; ++y)
        for (int x = 0; x < 800; ++x) {
            seed = seed * 1103515245u + 12345u;
            const int n = static_cast<int>((seed >> 16) & 15);
            WritePixel(s, x, y, Rgb565(20 + n, 110 + 2 * n, 40 + n));
        }
    FillSurfaceRect(s, {0, 0, 800, 1}, Rgb565(255, 255, 255));
    FillSurfaceRect(s, {0, 599, 800, 600}, Rgb565(255, 255, 255));
    FillSurfaceRect(s, {0, 0, 1, 600}, Rgb565(255, 255, 255));
    FillSurfaceRect(s, {799, 0, 800, 600}, Rgb565(255, 255, 255));
    for (int y = 20; y < 60; ++y)
        for (int x = 700; x < 780; ++x)
            WritePixel(s, x, y, (x + y) % 2 ? Rgb565(255, 255, 255) : Rgb565(0, 0, 0));
    return s;
}

// A 108 x 151 card face: white with a black edge, rounded by magenta corners, a red pip.
SurfaceHandle MakeCard(uint16_t pip) {
    SurfaceHandle s = SolidSurface(108, 151, Rgb565(250, 250, 245));
    FillSurfaceRect(s, {0, 0, 108, 1}, 0);
    FillSurfaceRect(s, {0, 150, 108, 151}, 0);
    FillSurfaceRect(s, {0, 0, 1, 151}, 0);
    FillSurfaceRect(s, {107, 0, 108, 151}, 0);
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4 - i; ++j) {
            WritePixel(s, i, j, Magenta565);
            WritePixel(s, 107 - i, j, Magenta565);
            WritePixel(s, i, 150 - j, Magenta565);
            WritePixel(s, 107 - i, 150 - j, Magenta565);
        }
    FillSurfaceRect(s, {34, 55, 74, 95}, pip);
    SetSurfaceColorKey(s, 2);
    return s;
}

SurfaceHandle MakePointer() {
    SurfaceHandle s = SolidSurface(32, 32, Magenta565);
    for (int i = 0; i < 16; ++i)
        FillSurfaceRect(s, {16, 16 + i, 17 + i, 17 + i}, 0xFFFF);
    SetSurfaceColorKey(s, 2);
    return s;
}
} // namespace

int main(int argc, char** argv) {
    const bool full = argc < 2 || std::string(argv[1]) != "window";
    const std::string strip = argc > 2 ? argv[2] : "";
    const double seconds = argc > 3 ? std::atof(argv[3]) : 3.0;
    const std::string out = argc > 4 ? argv[4] : "";

    DX.ScreenWidth = 800;
    DX.ScreenHeight = 600;
    SetWindowOffset(23, 0);
    DirectX(full, false);
    GiveMeInput();
    KeyBoard();
    Mouse();
    ResetBlitClip();
    ShowSystemCursor(false);

    SurfaceHandle background = MakeBackground();
    SurfaceHandle red = MakeCard(Rgb565(200, 20, 30));
    SurfaceHandle black = MakeCard(Rgb565(20, 20, 20));
    SurfaceHandle pointer = MakePointer();
    clsDXBitmapFont font;
    if (!strip.empty()) {
        font.CreateSpriteFromFile(strip, 19, 27, 20, false);
        font.SetTransColor(2);
    }

    const int64_t start = MonotonicNs();
    float rate = 0;
    int frames = 0;
    while (MonotonicNs() - start < static_cast<int64_t>(seconds * 1e9) && !DX.CloseRequested) {
        ReadKeyboard();
        if (KeyDown(KeyEscape)) break;
        BltClipped(background, BackBuffer(), {}, 0, 0, false);
        for (int i = 0; i < 13; ++i)
            BltClipped(i % 2 ? red : black, BackBuffer(), {0, 0, 108, 151}, 120 + 40 * i, 430,
                       true);
        BltClipped(red, BackBuffer(), {0, 0, 108, 151}, 760, 200, true);   // half off the right
        BltClipped(black, BackBuffer(), {0, 0, 108, 151}, -54, 200, true); // half off the left
        if (font.dds != nullptr) {
            font.XPos = 20;
            font.YPos = 20;
            font.DrawText(BackBuffer(), "09:05 PM", true);
            font.XPos = 250;
            font.YPos = 250;
            font.DrawText(BackBuffer(), "We Won! They 26 -10", true);
        }
        DrawMouseCursor(pointer, 16, 16, 32, 32, true);
        PresentFrame();
        rate = FrameRate();
        ++frames;
    }
    std::printf("%d frames in %.2f s, last measured rate %.1f per second\n", frames,
                static_cast<double>(MonotonicNs() - start) / 1e9, static_cast<double>(rate));
    if (!out.empty()) SaveSurfaceBmp(BackBuffer(), out);

    ReleaseSurface(background);
    ReleaseSurface(red);
    ReleaseSurface(black);
    ReleaseSurface(pointer);
    font.Release();
    ShutdownDX("");
}
