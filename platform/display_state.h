#pragma once
// The display's and the input devices' state, one instance `DX` for the whole run.
// A test starts from scratch with `DX = DisplayState{};`.

struct DisplayState {
    int ScreenWidth = 0;
    int ScreenHeight = 0;
    bool WindowedDisplay = false;
    bool Minimized = false;
    bool Paused = false;
    int MouseX = 0;
    int MouseY = 0;
};

extern DisplayState DX;
