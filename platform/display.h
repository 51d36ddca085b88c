#pragma once
// The display: one window showing the back buffer, scaled to fit with black bars, paced at 60
// frames a second; the window's state, the pause flag and the frame driver's helpers.
// All drawing goes to the back buffer through the blits (platform/blit.h).

#include "platform/dx_types.h"

#include <cstdint>
#include <string>

// Opens the display on a DX.ScreenWidth x DX.ScreenHeight back buffer: full screen on the
// desktop as it is (no mode switch) or a resizable window. Any failure ends the game with
// "Error in function DirectX() ". `UseVidMem` is accepted for the options' sake.
void DirectX(bool FullScreen, bool UseVidMem);

// The surface every frame is drawn into; nullptr until the display is open.
SurfaceHandle BackBuffer();

// Fills DX.ScreenRect of the back buffer with black.
void ClearBackBuffer();

// Keeps the offsets and turns on the scaling of windowed pointer positions to the back buffer.
void SetWindowOffset(int32_t x, int32_t y);

// Recomputes DX.WindowClientRect from the window's present size.
void UpdateWindowRect();

// Draws the sharp picture (platform/sharp/hd_presenter.h) in place of the scaled back buffer
// whenever the table shows larger than its own size. Asked for once the sharp pictures are found,
// unless the player wants the classic picture.
void UseSharpPicture(bool wanted);

// Shows the finished back buffer, then holds the loop to the next 1/60 s.
void PresentFrame();
// The two halves of presenting without the wait: the copy of the back buffer into the window's
// texture, and that copy scaled into the window and shown.
void UploadBackBuffer();
void ShowFrame();
// Shows the back buffer at once, scaled whole as the classic picture is, with no wait: for what
// the window shows before the table's pictures are made at the screen's size.
void PresentClassicFrame();
// For a frame that has nothing new to show: holds the loop to the next 1/60 s, as presenting
// would, so that a game with nothing moving sleeps instead of spinning.
void WaitForNextFrame();
// For a game that nothing but the player can move: holds the loop until the window system has
// news (a key, the pointer, the window) or `timeoutMs` have passed, whichever comes first. Not
// held while frames are not paced.
void WaitForWindowEvent(int timeoutMs);
// True when the window must be drawn again even though the game's picture has not changed: the
// first frame, a window that was uncovered, resized or shown again, a renderer built anew.
// Asking forgets the request.
bool DisplayNeedsRedraw();
// Frames are held to 60 a second unless this is turned off (tests and benchmarks run frames
// back to back).
void SetFramePacing(bool paced);

// False while the window is minimised or hidden (or not open). While it is away, the window
// system's events are handled first (waiting up to one frame for news).
bool DisplayReady();

// Rebuilds what the window system may have thrown away while the display was away. The
// pictures themselves are reloaded from memory by the image loading.
void RestoreAllSurfaces();

// Windowed only, and not while paused: tracks DX.Minimized, and shows the system pointer over
// the black bars but hides it over the picture, where the game draws its own.
void CheckWindowState();

// Switches between full screen and the window (Alt+Enter): the window is made anew in the other
// mode. The caller rebuilds the surfaces and the pictures afterwards, as after a lost display.
void ToggleFullScreen();

// Flips DX.Paused; a windowed pause shows the system pointer.
void TogglePause();

// Handles the window system's pending events (closing the window sets DX.CloseRequested).
// While the window is away it first waits up to one frame for news, so that a loop that waits
// for the display does not spin.
void PumpDisplayEvents();

// The window's title (the windowed frame driver writes the pointer position and the rate).
void SetDisplayCaption(const std::string& caption);

// Releases the back buffer and the window; the display's teardown, registered for the shutdown
// when the display starts.
void CloseDisplay();
