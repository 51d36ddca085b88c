#pragma once
// Keyboard and mouse of the game's own window, polled once per frame: DX.KeyState by the
// DirectInput key codes, DX.MouseButtons, and the pointer in back-buffer pixels (DX.MouseX/Y).
// A key or a button reads as down while it is held, and for one read after a press that was
// let go before that read (the window's events latch it).

#include "platform/dx_types.h"

#include <cstdint>

// Key codes the game reacts to.
inline constexpr uint8_t KeyEscape = 1;
inline constexpr uint8_t KeyR = 19;
inline constexpr uint8_t KeyP = 25;
inline constexpr uint8_t KeyH = 35;
// Play by keyboard.
inline constexpr uint8_t KeyBackspace = 14;
inline constexpr uint8_t KeyReturn = 28;
inline constexpr uint8_t KeySpace = 57;
inline constexpr uint8_t KeyPadEnter = 156;
inline constexpr uint8_t KeyLeft = 203;
inline constexpr uint8_t KeyRight = 205;
// Undo: U, or Ctrl+Z.
inline constexpr uint8_t KeyU = 22;
inline constexpr uint8_t KeyZ = 44;
inline constexpr uint8_t KeyLeftControl = 29;
inline constexpr uint8_t KeyRightControl = 157;

// Sets up input on the open display; fails with "Error in function GiveMeInput() " without one.
void GiveMeInput();
// Opens and acquires the keyboard ("KeyBoard" in the error box when input is not set up).
void KeyBoard();
// Opens the mouse: bounds of the back buffer, first position, acquired ("Mouse").
void Mouse();
void AcquireMouse();
void AcquireKeyBoard();
// Stop reading and close the device.
void UnAcquireMouse();
void UnAcquireKeyBoard();
// Shows the system pointer again, closes both devices and drops the input set-up itself: the
// input's teardown, registered for the shutdown by GiveMeInput and by hiding the pointer.
void CloseInput();

// Inclusive limits of DX.MouseX (left..right) and DX.MouseY (top..bottom).
void SetMouseBounds(int32_t left, int32_t top, int32_t right, int32_t bottom);

// The keyboard's state now (after handling the window's pending events).
void ReadKeyboard();
// The pointer and the buttons now.
void ReadMouse();

// DX.KeyState from a state array indexed by USB HID keyboard usage (the scancode numbering of
// the window system); ReadKeyboard passes the live one.
void ReadKeyboardFrom(const uint8_t* scancodeState, int count);
// The pointer at (cursorX, cursorY) in window pixels with the buttons of `buttonBits` (bit 0
// left, 1 right, 2 middle, 3 first side button): mapped through DX.WindowClientRect to the back
// buffer (scaled full screen, and windowed once SetWindowOffset turned scaling on), clamped to
// DX.MouseBounds. ReadMouse passes the live values.
void ReadMouseFrom(int32_t cursorX, int32_t cursorY, uint32_t buttonBits);

bool KeyDown(uint8_t code);
// Buttons 0..3; any other number is never down.
bool MouseButtonDown(int button);

// Shows or hides the system pointer over the game's window and records it in
// DX.SystemCursorShown. A hidden pointer is shown again by the shutdown.
void ShowSystemCursor(bool show);
// Reads the pointer's position again (after the window's pending events), to draw it where it
// is now (scene/mouse_pointer.h). The buttons are left for the next frame's read: a press that
// came in since this frame's logic is not lost here.
void ReadPointerAgain();
