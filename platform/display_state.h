#pragma once
// The display's and the input devices' state, one instance `DX` for the whole run.
// A test starts from scratch with `DX = DisplayState{};`.

#include "platform/dx_types.h"

#include <array>
#include <cstdint>

// FrameRate's own bookkeeping: frames counted since the window began, on the monotonic clock.
struct FrameRateRecord {
    int FrameCount = 0;
    bool WindowStarted = false;
    int64_t WindowStartNs = 0;
    float LastRate = 0;
};

struct DisplayState {
    // Set by the options dialog before the display opens: 800 x 600 or 1024 x 768.
    int ScreenWidth = 0;
    int ScreenHeight = 0;

    bool WindowedDisplay = false;
    // The player asked for the classic picture (hearts --classic): the back buffer scaled, never
    // the sharp one.
    bool ClassicPicture = false;
    // The back buffer's area, and the area every BltClipped stays inside.
    DxRect ScreenRect{};
    DxRect BlitClip{};
    // Where the back buffer shows inside the window (after scaling and letterboxing), in the
    // window's own pixels. Recomputed at every present and whenever the window changes size.
    DxRect WindowClientRect{};
    // Kept as the game start sets them. Our window has no decoration inside its client area, so
    // they do not move the picture.
    int32_t WindowOffsetX = 0;
    int32_t WindowOffsetY = 0;

    bool Minimized = false;
    bool Paused = false;
    // True while the system pointer is forced visible (from opening the display until the game
    // hides it, and again from the shutdown on).
    bool SystemCursorShown = false;
    // The player closed the window; the main loop ends the game when it sees this.
    bool CloseRequested = false;
    // Alt+Enter was pressed: the next frame switches between full screen and the window.
    bool DisplayModeSwitchRequested = false;
    // The window's size and place when it last went full screen, for coming back to; a width
    // of 0 until then.
    int WindowedWidth = 0, WindowedHeight = 0;
    int WindowedX = 0, WindowedY = 0;

    FrameRateRecord FrameRateState{};

    // Input: the mouse in back-buffer pixels, its inclusive limits and the device states.
    int32_t MouseX = 0;
    int32_t MouseY = 0;
    DxRect MouseBounds{};
    bool ScaleMouseToScreen = false;
    // The last pointer position read, in window pixels.
    int32_t CursorX = 0;
    int32_t CursorY = 0;
    // Indexed by the DirectInput key code; a key is down when its byte is not 0.
    std::array<uint8_t, 256> KeyState{};
    // Buttons 0 left, 1 right, 2 middle, 3 the first side button.
    std::array<uint8_t, 4> MouseButtons{};
    // Presses the window's events brought since the last read, by the same numbers: a key or a
    // button let go again before the read (a quick click, a touchpad's tap) still reads as down
    // once.
    std::array<uint8_t, 256> KeysPressed{};
    std::array<uint8_t, 4> ButtonsPressed{};
};

extern DisplayState DX;
