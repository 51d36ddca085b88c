#include "platform/window/display_window.h"

#include "platform/display.h"
#include "platform/display_state.h"
#include "platform/frame_recording.h"
#include "platform/sharp/hd_presenter.h"
#include "platform/shutdown.h"
#include "platform/surfaces.h"
#include "platform/window/connection_lost.h"
#include "platform/window/display_record.h"
#include "platform/window/presenting.h"
#include "platform/window/screen_mapping.h"
#include "platform/window/sdl_failure.h"
#include "platform/window/software_gl.h"
#include "platform/window/x_connection.h"

#include <SDL.h>

namespace {
const char* const WindowTitle = "Hearts";

// Vsync only paces correctly on a 60 Hz display; any other rate (or none known) is capped by
// sleeping instead.
bool DisplayRunsAt60Hz() {
    DisplayRecord& d = TheDisplay();
    SDL_DisplayMode mode;
    const int index = SDL_GetWindowDisplayIndex(d.Window);
    if (index < 0 || SDL_GetCurrentDisplayMode(index, &mode) != 0) return false;
    return mode.refresh_rate >= 59 && mode.refresh_rate <= 61;
}

// A window that fits the usable desktop: the back buffer's size, or smaller with its aspect.
void WindowedSize(int& w, int& h) {
    w = DX.ScreenWidth;
    h = DX.ScreenHeight;
    SDL_Rect usable;
    if (SDL_GetDisplayUsableBounds(0, &usable) != 0) return;
    if (w <= usable.w && h <= usable.h) return;
    const DxRect fit = LetterboxRect(usable.w, usable.h, w, h);
    w = fit.right - fit.left;
    h = fit.bottom - fit.top;
}

SDL_Window* OpenWindow(bool fullScreen) {
    SDL_Rect place{static_cast<int>(SDL_WINDOWPOS_CENTERED),
                   static_cast<int>(SDL_WINDOWPOS_CENTERED), 0, 0};
    Uint32 flags = SDL_WINDOW_RESIZABLE;
    if (fullScreen) {
        // Made the size of the desktop from the start: without a window manager (a bare X
        // server) nobody turns the window into a full-screen one, and it must cover the
        // screen all the same. SDL asks the window manager for full screen and waits up to
        // 100 ms to see the window change; on a bare X server, where nobody answers, a window
        // without borders the size of the screen is the same thing, there at once.
        flags = XServerHasNoWindowManager() ? SDL_WINDOW_BORDERLESS : SDL_WINDOW_FULLSCREEN_DESKTOP;
        if (SDL_GetDisplayBounds(0, &place) != 0) place = {0, 0, DX.ScreenWidth, DX.ScreenHeight};
    } else if (DX.WindowedWidth > 0) {
        // Back from full screen: the window the player had, where it was.
        place = {DX.WindowedX, DX.WindowedY, DX.WindowedWidth, DX.WindowedHeight};
    } else {
        WindowedSize(place.w, place.h);
    }
    return SDL_CreateWindow(WindowTitle, place.x, place.y, place.w, place.h, flags);
}
} // namespace

// The keys are read from the game's own window only, so it takes the keyboard when it opens
// and whenever it is shown again: a window manager is asked to raise and activate it, and on a
// bare X server, where nobody would, the window takes the focus itself.
void TakeKeyboardFocus() {
    DisplayRecord& d = TheDisplay();
    SDL_RaiseWindow(d.Window);
    SDL_SetWindowInputFocus(d.Window);
}

bool WindowAway() {
    DisplayRecord& d = TheDisplay();
    return d.Window == nullptr ||
           (SDL_GetWindowFlags(d.Window) & (SDL_WINDOW_MINIMIZED | SDL_WINDOW_HIDDEN)) != 0;
}

uint32_t DisplayWindowId() {
    DisplayRecord& d = TheDisplay();
    return d.Window ? SDL_GetWindowID(d.Window) : 0;
}

void DirectX(bool FullScreen, bool /*UseVidMem*/) {
    DisplayRecord& d = TheDisplay();
    if (d.Window != nullptr) return;
    DX.SystemCursorShown = true;
    if (DX.ScreenWidth <= 0 || DX.ScreenHeight <= 0)
        ShutdownDX(
            ErrorBoxText("DirectX", ErrCallFailed, "No screen size was chosen for the display"));
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
        LeaveOnSdlFailure("DirectX",
                          "No display to open (the game needs a graphical desktop: DISPLAY or "
                          "WAYLAND_DISPLAY)");
    d.VideoStarted = true;
    AtShutdown(CloseDisplay);
    WatchXConnection();

    d.Window = OpenWindow(FullScreen);
    if (d.Window == nullptr) LeaveOnSdlFailure("DirectX", "The window cannot be opened");
    SDL_ShowCursor(SDL_ENABLE);
    TakeKeyboardFocus();
    // Keys are read as keys; nothing is typed, so no input method should pop up.
    SDL_StopTextInput();
    d.Pacer = FramePacer{};
    // The software renderer for a window whose OpenGL would be software anyway, unless the
    // player asked SDL for a renderer of their own choice. It never waits for the display.
    d.SoftwareRenderer =
        SDL_GetHint(SDL_HINT_RENDER_DRIVER) == nullptr && OpenGlWouldBeSoftware(d.Window);
    d.Pacer.Vsync = !d.SoftwareRenderer && DisplayRunsAt60Hz();
    if (!BuildRenderer()) LeaveOnSdlFailure("DirectX", "The window cannot be drawn into");
    d.BackBufferSurface = CreateSurface(DX.ScreenWidth, DX.ScreenHeight);
    if (d.BackBufferSurface == nullptr)
        ShutdownDX(ErrorBoxText("DirectX", ErrOutOfMemory, "No memory for the back buffer"));
    DX.ScreenRect = {0, 0, DX.ScreenWidth, DX.ScreenHeight};
    ClearBackBuffer();
    DX.WindowedDisplay = !FullScreen;
    UpdateWindowRect();
}

void ToggleFullScreen() {
    DisplayRecord& d = TheDisplay();
    if (d.Window == nullptr) return;
    // The window is made anew in the other mode, as it was opened: switching a window to full
    // screen in place needs a window manager, which a bare X server does not have.
    const bool toFullScreen = DX.WindowedDisplay;
    if (toFullScreen) {
        SDL_GetWindowSize(d.Window, &DX.WindowedWidth, &DX.WindowedHeight);
        SDL_GetWindowPosition(d.Window, &DX.WindowedX, &DX.WindowedY);
    }
    DropRenderer();
    SDL_DestroyWindow(d.Window);
    d.Window = OpenWindow(toFullScreen);
    if (d.Window == nullptr) LeaveOnSdlFailure("DirectX", "The window cannot be opened");
    // The new window starts as the old one's did; the first frame chooses how it is drawn.
    d.Mode = Presenting::BackBuffer;
    // Full screen the game draws its own pointer everywhere; windowed, CheckWindowState shows
    // the system's over the bars.
    SDL_ShowCursor(DX.SystemCursorShown || !toFullScreen ? SDL_ENABLE : SDL_DISABLE);
    TakeKeyboardFocus();
    // The keys that were down went with the old window; none is held in the new one.
    SDL_ResetKeyboard();
    DX.KeyState = {};
    DX.KeysPressed = {};
    DX.WindowedDisplay = !toFullScreen;
    UpdateWindowRect();
    AskForRedraw();
}

SurfaceHandle BackBuffer() {
    DisplayRecord& d = TheDisplay();
    return d.BackBufferSurface;
}

void ClearBackBuffer() {
    DisplayRecord& d = TheDisplay();
    FillSurfaceRect(d.BackBufferSurface, DX.ScreenRect, 0);
}

void SetWindowOffset(int32_t x, int32_t y) {
    DX.WindowOffsetX = x;
    DX.WindowOffsetY = y;
    DX.ScaleMouseToScreen = true;
}

void UpdateWindowRect() {
    DisplayRecord& d = TheDisplay();
    if (d.Window == nullptr) return;
    int w = 0, h = 0;
    SDL_GetWindowSize(d.Window, &w, &h);
    DX.WindowClientRect = LetterboxRect(w, h, DX.ScreenWidth, DX.ScreenHeight);
}

bool DisplayReady() {
    // A window that is away only comes back through the window system's events; handling them
    // here keeps a loop that waits on this answer from waiting forever (or spinning).
    if (WindowAway()) PumpDisplayEvents();
    return !WindowAway();
}

void CheckWindowState() {
    DisplayRecord& d = TheDisplay();
    if (!DX.WindowedDisplay || DX.Paused || d.Window == nullptr) return;
    if ((SDL_GetWindowFlags(d.Window) & SDL_WINDOW_MINIMIZED) != 0) {
        DX.Minimized = true;
        return;
    }
    DX.Minimized = false;
    if (DX.SystemCursorShown) return;
    const DxRect& r = DX.WindowClientRect;
    const bool inside = SDL_GetMouseFocus() == d.Window && DX.CursorX >= r.left &&
                        DX.CursorX <= r.right && DX.CursorY >= r.top && DX.CursorY <= r.bottom;
    SDL_ShowCursor(inside ? SDL_DISABLE : SDL_ENABLE);
}

void TogglePause() {
    DisplayRecord& d = TheDisplay();
    DX.Paused = !DX.Paused;
    if (DX.Paused && DX.WindowedDisplay && !DX.SystemCursorShown && d.VideoStarted)
        SDL_ShowCursor(SDL_ENABLE);
}

void SetDisplayCaption(const std::string& caption) {
    DisplayRecord& d = TheDisplay();
    if (d.Window != nullptr) SDL_SetWindowTitle(d.Window, caption.c_str());
}

void CloseDisplay() {
    DisplayRecord& d = TheDisplay();
    ForgetRecordedFrames();
    ReleaseSurface(d.BackBufferSurface);
    ForgetHdPictures();
    DropRenderer();
    d.Mode = Presenting::BackBuffer;
    d.RendererWasSoftware = false;
    // The window of a lost X server stays as it is: SDL would wait for the server to confirm
    // that it closed, forever. The process ends right after.
    const bool lost = XConnectionLost();
    if (d.Window != nullptr && !lost) SDL_DestroyWindow(d.Window);
    d.Window = nullptr;
    d.RendererLost = false;
    AskForRedraw();
    d.Pacer = FramePacer{};
    if (d.VideoStarted && !lost) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    d.VideoStarted = false;
}
