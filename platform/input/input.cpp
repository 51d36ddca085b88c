#include "platform/input.h"

#include "platform/display.h"
#include "platform/display_state.h"
#include "platform/input/key_codes.h"
#include "platform/shutdown.h"
#include "platform/window/display_window.h"
#include "platform/window/screen_mapping.h"

#include <SDL.h>

#include <array>
#include <cstddef>

namespace {
bool InputReady = false;
bool KeyboardOpen = false;
bool KeyboardAcquired = false;
bool MouseOpen = false;
bool MouseAcquired = false;

void NeedInput(const char* operation) {
    if (!InputReady || DisplayWindowId() == 0)
        ShutdownDX(ErrorBoxText(operation, ErrCallFailed, "Input is not set up"));
}

// Our button order (left, right, middle, side) from SDL's button mask.
uint32_t ButtonBits(Uint32 sdlButtons) {
    uint32_t bits = 0;
    for (int sdlButton = SDL_BUTTON_LEFT; sdlButton <= SDL_BUTTON_X2; ++sdlButton)
        if (const int button = ButtonOfSdlButton(sdlButton);
            button >= 0 && (sdlButtons & SDL_BUTTON(sdlButton)) != 0)
            bits |= 1u << button;
    return bits;
}

// The presses the window's events latched since the last read read as down this once.
template <std::size_t N>
void TakePresses(std::array<uint8_t, N>& state, std::array<uint8_t, N>& pressed, bool wanted) {
    if (wanted)
        for (std::size_t i = 0; i < N; ++i)
            if (pressed[i] != 0) state[i] = 0x80;
    pressed = {};
}
} // namespace

void GiveMeInput() {
    // The keys and the pointer come from the game's window, so there must be one.
    if (DisplayWindowId() == 0)
        ShutdownDX(ErrorBoxText("GiveMeInput", ErrCallFailed, "The display is not open"));
    InputReady = true;
    AtShutdown(CloseInput);
}

void KeyBoard() {
    NeedInput("KeyBoard");
    KeyboardOpen = true;
    AcquireKeyBoard();
}

void Mouse() {
    NeedInput("Mouse");
    MouseOpen = true;
    SetMouseBounds(0, 0, DX.ScreenRect.right, DX.ScreenRect.bottom);
    if (DX.WindowedDisplay) {
        ReadMouse();
    } else {
        // Full screen starts in the middle; the system pointer is not moved.
        DX.MouseX = DX.ScreenWidth / 2;
        DX.MouseY = DX.ScreenHeight / 2;
    }
    AcquireMouse();
}

void AcquireMouse() {
    if (MouseOpen) MouseAcquired = true;
}

void AcquireKeyBoard() {
    if (KeyboardOpen) KeyboardAcquired = true;
}

void UnAcquireMouse() {
    MouseOpen = MouseAcquired = false;
    DX.MouseButtons = {};
}

void UnAcquireKeyBoard() {
    KeyboardOpen = KeyboardAcquired = false;
    DX.KeyState = {};
}

void CloseInput() {
    ShowSystemCursor(true);
    UnAcquireMouse();
    UnAcquireKeyBoard();
    InputReady = false;
}

void SetMouseBounds(int32_t left, int32_t top, int32_t right, int32_t bottom) {
    DX.MouseBounds = {left, top, right, bottom};
}

void ReadKeyboard() {
    if (!KeyboardOpen) return;
    PumpDisplayEvents();
    if (!KeyboardAcquired) {
        DX.KeyState = {};
        DX.KeysPressed = {};
        return;
    }
    // SDL keeps the keys of the window that has the keyboard focus, and lets them all go when
    // the focus leaves: keys typed into other programs are never seen.
    int count = 0;
    const Uint8* state = SDL_GetKeyboardState(&count);
    ReadKeyboardFrom(state, count);
    TakePresses(DX.KeyState, DX.KeysPressed, true);
}

void ReadMouse() {
    if (!MouseOpen) return;
    PumpDisplayEvents();
    int x = 0, y = 0;
    const Uint32 buttons = SDL_GetMouseState(&x, &y);
    ReadMouseFrom(x, y, MouseAcquired ? ButtonBits(buttons) : 0);
    TakePresses(DX.MouseButtons, DX.ButtonsPressed, MouseAcquired);
}

void ReadKeyboardFrom(const uint8_t* scancodeState, int count) {
    for (int code = 0; code < 256; ++code) {
        const int scancode = ScancodeOfKeyCode(static_cast<uint8_t>(code));
        const bool down = scancode > 0 && scancode < count && scancodeState[scancode] != 0;
        DX.KeyState[code] = down ? 0x80 : 0;
    }
}

namespace {
// The pointer's place in window pixels, in back-buffer pixels within the bounds.
void MovePointerTo(int32_t cursorX, int32_t cursorY) {
    DX.CursorX = cursorX;
    DX.CursorY = cursorY;
    const bool scale = !DX.WindowedDisplay || DX.ScaleMouseToScreen;
    MapCursorToBackBuffer(cursorX, cursorY, DX.WindowClientRect, DX.ScreenWidth, DX.ScreenHeight,
                          scale, DX.MouseX, DX.MouseY);
    DX.MouseX = ClampToBounds(DX.MouseX, DX.MouseBounds.left, DX.MouseBounds.right);
    DX.MouseY = ClampToBounds(DX.MouseY, DX.MouseBounds.top, DX.MouseBounds.bottom);
}
} // namespace

void ReadMouseFrom(int32_t cursorX, int32_t cursorY, uint32_t buttonBits) {
    MovePointerTo(cursorX, cursorY);
    for (int b = 0; b < 4; ++b)
        DX.MouseButtons[b] = (buttonBits >> b) & 1u ? 0x80 : 0;
}

bool KeyDown(uint8_t code) {
    return DX.KeyState[code] != 0;
}

bool MouseButtonDown(int button) {
    if (button < 0 || button > 3) return false;
    return DX.MouseButtons[button] != 0;
}

void ShowSystemCursor(bool show) {
    if (SDL_WasInit(SDL_INIT_VIDEO) != 0) SDL_ShowCursor(show ? SDL_ENABLE : SDL_DISABLE);
    DX.SystemCursorShown = show;
    // The player gets the pointer back whichever way the game ends.
    if (!show) AtShutdown(CloseInput);
}

void ReadPointerAgain() {
    if (!MouseOpen) return;
    PumpDisplayEvents();
    int x = 0, y = 0;
    SDL_GetMouseState(&x, &y);
    MovePointerTo(x, y);
}
