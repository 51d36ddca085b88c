#include "platform/display.h"

#include "platform/display_state.h"
#include "platform/window/display_window.h"
#include "platform/frame_recording.h"
#include "platform/frame_timing.h"
#include "platform/sharp/hd_presenter.h"
#include "platform/input/key_codes.h"
#include "platform/sharp/scaled_pictures.h"
#include "platform/window/screen_mapping.h"
#include "platform/window/sdl_failure.h"
#include "platform/shutdown.h"
#include "platform/window/software_gl.h"
#include "platform/surfaces/surface_record.h"
#include "platform/surfaces.h"
#include "platform/window/x_connection.h"

#include <SDL.h>

#include <vector>

namespace {
const char* const WindowTitle = "Hearts";

SDL_Window* Window = nullptr;
SDL_Renderer* Renderer = nullptr;
SDL_Texture* Texture = nullptr;
SurfaceHandle BackBufferSurface = nullptr;
bool VideoStarted = false;
bool RendererLost = false;
SDL_ScaleMode TextureScaleMode = SDL_ScaleModeNearest; // what a new texture starts with
FramePacer Pacer;
bool Paced = true;
// Chosen when the display opens (platform/software_gl.h).
bool SoftwareRenderer = false;
// The texture holds the back buffer's RGB565, except with the software renderer when the
// picture is stretched: stretching a texture of another format than the window's makes SDL
// convert it through temporary surfaces at every present, which allocates and takes three
// times as long as the stretch itself. Then the texture is in the window's format.
Uint32 TextureFormat = SDL_PIXELFORMAT_RGB565;
bool RendersInSoftware = false;
// The last renderer built for the window was SDL's software one: the sharp picture then goes
// into the window's surface instead, where only what changed is pushed.
bool RendererWasSoftware = false;
// The window may not show the last frame presented (see DisplayNeedsRedraw).
bool RedrawNeeded = true;
// The texture holds the back buffer as it was last copied.
bool TextureHoldsLastFrame = false;

// How a frame reaches the window: the back buffer scaled, or the sharp picture drawn at the
// output's scale through the renderer or, where the renderer would be software, into the
// window's own surface with no renderer at all.
enum class Presenting { BackBuffer, SharpWithRenderer, SharpIntoWindow };
Presenting Mode = Presenting::BackBuffer;
// The game found its sharp pictures and the player did not ask for the classic picture.
bool SharpWanted = false;
// The window's surface must be drawn whole, bars and all, at the next frame.
bool WindowNeedsAll = true;

void AskForRedraw() {
    RedrawNeeded = true;
    WindowNeedsAll = true;
}

void DropRenderer() {
    ForgetScaledTextures();
    if (Texture != nullptr) SDL_DestroyTexture(Texture);
    if (Renderer != nullptr) SDL_DestroyRenderer(Renderer);
    Texture = nullptr;
    Renderer = nullptr;
    RendersInSoftware = false;
}

// RGB565 to 32-bit XRGB (the top byte opaque for ARGB), each channel's bits repeated into the
// low bits so that white stays white; `area` of the surface into `to`, which is that area's
// first pixel. Plain locals and no aliasing, so that it is vectorised.
void ExpandToXrgb(const DxSurface& from, const DxRect& area, uint8_t* to, int pitch) {
    const int width = area.right - area.left;
    for (int y = area.top; y < area.bottom; ++y) {
        const uint16_t* __restrict source = from.Row(y) + area.left;
        uint32_t* __restrict target = reinterpret_cast<uint32_t*>(
            to + static_cast<size_t>(y - area.top) * static_cast<size_t>(pitch));
        for (int x = 0; x < width; ++x) {
            const uint32_t p = source[x];
            const uint32_t v = (p & 0xF800u) << 8 | (p & 0x07E0u) << 5 | (p & 0x001Fu) << 3;
            target[x] = 0xFF000000u | v | ((v >> 5) & 0x070007u) | ((v >> 6) & 0x000300u);
        }
    }
}

// Copies `area` of the back buffer into the texture.
void UploadArea(const DxRect& area) {
    const SDL_Rect rect{area.left, area.top, area.right - area.left, area.bottom - area.top};
    if (TextureFormat == SDL_PIXELFORMAT_RGB565) {
        SDL_UpdateTexture(Texture, &rect, BackBufferSurface->Row(area.top) + area.left,
                          BackBufferSurface->Width * 2);
        return;
    }
    void* pixels = nullptr;
    int pitch = 0;
    if (SDL_LockTexture(Texture, &rect, &pixels, &pitch) != 0) return;
    ExpandToXrgb(*BackBufferSurface, area, static_cast<uint8_t*>(pixels), pitch);
    SDL_UnlockTexture(Texture);
}

Uint32 WantedTextureFormat() {
    if (!RendersInSoftware) return SDL_PIXELFORMAT_RGB565;
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(Renderer, &w, &h);
    const DxRect area = LetterboxRect(w, h, DX.ScreenWidth, DX.ScreenHeight);
    const bool stretched =
        area.right - area.left != DX.ScreenWidth || area.bottom - area.top != DX.ScreenHeight;
    const Uint32 windowFormat = SDL_GetWindowPixelFormat(Window);
    const bool xrgb =
        windowFormat == SDL_PIXELFORMAT_RGB888 || windowFormat == SDL_PIXELFORMAT_ARGB8888;
    return stretched && xrgb ? windowFormat : Uint32{SDL_PIXELFORMAT_RGB565};
}

bool BuildTexture() {
    if (Texture != nullptr) SDL_DestroyTexture(Texture);
    TextureFormat = WantedTextureFormat();
    Texture = SDL_CreateTexture(Renderer, TextureFormat, SDL_TEXTUREACCESS_STREAMING,
                                DX.ScreenWidth, DX.ScreenHeight);
    if (Texture == nullptr) return false;
    // How the copy is scaled is chosen at every present.
    SDL_GetTextureScaleMode(Texture, &TextureScaleMode);
    // A new texture holds nothing yet.
    AskForRedraw();
    TextureHoldsLastFrame = false;
    return true;
}

// The renderer and the streaming texture the back buffer is copied into at every present.
bool BuildRenderer() {
    DropRenderer();
    if (Mode == Presenting::SharpIntoWindow) {
        RendererLost = false;
        AskForRedraw();
        return true;
    }
    if (SoftwareRenderer) {
        // Without this SDL would try OpenGL once more for the window's own pixels.
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        Renderer = SDL_CreateRenderer(Window, -1, SDL_RENDERER_SOFTWARE);
    } else {
        Renderer = SDL_CreateRenderer(Window, -1, Pacer.Vsync ? SDL_RENDERER_PRESENTVSYNC : 0);
    }
    if (Renderer == nullptr) Renderer = SDL_CreateRenderer(Window, -1, SDL_RENDERER_SOFTWARE);
    if (Renderer == nullptr) return false;
    SDL_RendererInfo info;
    RendersInSoftware =
        SDL_GetRendererInfo(Renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
    RendererWasSoftware = RendersInSoftware;
    if (!BuildTexture()) return false;
    RendererLost = false;
    return true;
}

// Vsync only paces correctly on a 60 Hz display; any other rate (or none known) is capped by
// sleeping instead.
bool DisplayRunsAt60Hz() {
    SDL_DisplayMode mode;
    const int index = SDL_GetWindowDisplayIndex(Window);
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
        // screen all the same.
        flags = SDL_WINDOW_FULLSCREEN_DESKTOP;
        if (SDL_GetDisplayBounds(0, &place) != 0) place = {0, 0, DX.ScreenWidth, DX.ScreenHeight};
    } else if (DX.WindowedWidth > 0) {
        // Back from full screen: the window the player had, where it was.
        place = {DX.WindowedX, DX.WindowedY, DX.WindowedWidth, DX.WindowedHeight};
    } else {
        WindowedSize(place.w, place.h);
    }
    return SDL_CreateWindow(WindowTitle, place.x, place.y, place.w, place.h, flags);
}

// The keys are read from the game's own window only, so it takes the keyboard when it opens
// and whenever it is shown again: a window manager is asked to raise and activate it, and on a
// bare X server, where nobody would, the window takes the focus itself.
void TakeKeyboardFocus() {
    SDL_RaiseWindow(Window);
    SDL_SetWindowInputFocus(Window);
}

OutputScale ScaleForOutput(int outW, int outH) {
    return {LetterboxRect(outW, outH, DX.ScreenWidth, DX.ScreenHeight), DX.ScreenWidth,
            DX.ScreenHeight};
}

OutputScale ScaleOfWindow() {
    int w = 0, h = 0;
    if (Mode == Presenting::SharpIntoWindow || Renderer == nullptr)
        SDL_GetWindowSizeInPixels(Window, &w, &h);
    else
        SDL_GetRendererOutputSize(Renderer, &w, &h);
    return ScaleForOutput(w, h);
}

// The sharp picture is drawn when it is wanted and the table shows larger than its own size.
Presenting WantedMode() {
    int w = 0, h = 0;
    SDL_GetWindowSizeInPixels(Window, &w, &h);
    const DxRect area = ScaleForOutput(w, h).Area;
    const bool larger =
        area.right - area.left > DX.ScreenWidth || area.bottom - area.top > DX.ScreenHeight;
    if (!SharpWanted || !larger) return Presenting::BackBuffer;
    return SoftwareRenderer || RendererWasSoftware ? Presenting::SharpIntoWindow
                                                   : Presenting::SharpWithRenderer;
}

// Switches between drawing through a renderer and into the window's surface; a window has
// either, never both.
void ChangeMode(Presenting mode) {
    const bool intoWindow = mode == Presenting::SharpIntoWindow;
    const bool wasIntoWindow = Mode == Presenting::SharpIntoWindow;
    Mode = mode;
    AskForRedraw();
    if (intoWindow == wasIntoWindow) return;
    if (intoWindow) {
        DropRenderer();
        // SDL would otherwise back the window's surface with OpenGL, software here.
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        return;
    }
    if (!BuildRenderer()) LeaveOnSdlFailure("PresentFrame", "The display cannot be drawn into");
}

bool WindowAway() {
    return Window == nullptr ||
           (SDL_GetWindowFlags(Window) & (SDL_WINDOW_MINIMIZED | SDL_WINDOW_HIDDEN)) != 0;
}
} // namespace

uint32_t DisplayWindowId() {
    return Window ? SDL_GetWindowID(Window) : 0;
}

void DirectX(bool FullScreen, bool /*UseVidMem*/) {
    if (Window != nullptr) return;
    DX.SystemCursorShown = true;
    if (DX.ScreenWidth <= 0 || DX.ScreenHeight <= 0)
        ShutdownDX(
            ErrorBoxText("DirectX", ErrCallFailed, "No screen size was chosen for the display"));
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
        LeaveOnSdlFailure("DirectX", "No display to open (the game needs a graphical desktop: DISPLAY or "
                    "WAYLAND_DISPLAY)");
    VideoStarted = true;
    AtShutdown(CloseDisplay);
    WatchXConnection();

    Window = OpenWindow(FullScreen);
    if (Window == nullptr) LeaveOnSdlFailure("DirectX", "The window cannot be opened");
    SDL_ShowCursor(SDL_ENABLE);
    TakeKeyboardFocus();
    // Keys are read as keys; nothing is typed, so no input method should pop up.
    SDL_StopTextInput();
    Pacer = FramePacer{};
    // The software renderer for a window whose OpenGL would be software anyway, unless the
    // player asked SDL for a renderer of their own choice. It never waits for the display.
    SoftwareRenderer =
        SDL_GetHint(SDL_HINT_RENDER_DRIVER) == nullptr && OpenGlWouldBeSoftware(Window);
    Pacer.Vsync = !SoftwareRenderer && DisplayRunsAt60Hz();
    if (!BuildRenderer()) LeaveOnSdlFailure("DirectX", "The window cannot be drawn into");
    BackBufferSurface = CreateSurface(DX.ScreenWidth, DX.ScreenHeight);
    if (BackBufferSurface == nullptr)
        ShutdownDX(ErrorBoxText("DirectX", ErrOutOfMemory, "No memory for the back buffer"));
    DX.ScreenRect = {0, 0, DX.ScreenWidth, DX.ScreenHeight};
    ClearBackBuffer();
    DX.WindowedDisplay = !FullScreen;
    UpdateWindowRect();
}

void ToggleFullScreen() {
    if (Window == nullptr) return;
    // The window is made anew in the other mode, as it was opened: switching a window to full
    // screen in place needs a window manager, which a bare X server does not have.
    const bool toFullScreen = DX.WindowedDisplay;
    if (toFullScreen) {
        SDL_GetWindowSize(Window, &DX.WindowedWidth, &DX.WindowedHeight);
        SDL_GetWindowPosition(Window, &DX.WindowedX, &DX.WindowedY);
    }
    DropRenderer();
    SDL_DestroyWindow(Window);
    Window = OpenWindow(toFullScreen);
    if (Window == nullptr) LeaveOnSdlFailure("DirectX", "The window cannot be opened");
    // The new window starts as the old one's did; the first frame chooses how it is drawn.
    Mode = Presenting::BackBuffer;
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
    return BackBufferSurface;
}

void ClearBackBuffer() {
    FillSurfaceRect(BackBufferSurface, DX.ScreenRect, 0);
}

void SetWindowOffset(int32_t x, int32_t y) {
    DX.WindowOffsetX = x;
    DX.WindowOffsetY = y;
    DX.ScaleMouseToScreen = true;
}

void UpdateWindowRect() {
    if (Window == nullptr) return;
    int w = 0, h = 0;
    SDL_GetWindowSize(Window, &w, &h);
    DX.WindowClientRect = LetterboxRect(w, h, DX.ScreenWidth, DX.ScreenHeight);
}

void PresentFrame() {
    if (Window == nullptr || BackBufferSurface == nullptr) return;
    UploadBackBuffer();
    ShowFrame();
    WaitForNextFrame();
}

void UseSharpPicture(bool wanted) {
    SharpWanted = wanted;
}

void UploadBackBuffer() {
    if (Window == nullptr || BackBufferSurface == nullptr) return;
    if (const Presenting wanted = WantedMode(); wanted != Mode) ChangeMode(wanted);
    // The sharp picture is drawn from the frame's steps when it is shown.
    if (Mode == Presenting::SharpIntoWindow) return;
    if (RendererLost && !BuildRenderer())
        LeaveOnSdlFailure("PresentFrame", "The display cannot be restored");
    // A window that was resized may now be stretched, or no longer.
    if (TextureFormat != WantedTextureFormat() && !BuildTexture())
        LeaveOnSdlFailure("PresentFrame", "The display cannot be drawn into");
    if (Mode == Presenting::SharpWithRenderer) return;
    // A texture that holds the last frame copied takes only what was drawn again since.
    const std::vector<DxRect>* areas = nullptr;
    if (TakeRedrawnAreas(*BackBufferSurface, areas) && TextureHoldsLastFrame) {
        for (const DxRect& area : *areas)
            UploadArea(area);
        return;
    }
    UploadArea({0, 0, BackBufferSurface->Width, BackBufferSurface->Height});
    TextureHoldsLastFrame = true;
}

void ShowFrame() {
    if (Mode == Presenting::SharpIntoWindow && Window != nullptr && BackBufferSurface != nullptr) {
        DrawHdFrameToWindow(Window, *BackBufferSurface, ScaleOfWindow(), WindowNeedsAll);
        WindowNeedsAll = false;
        UpdateWindowRect();
        return;
    }
    if (Texture == nullptr) return;
    if (Mode == Presenting::SharpWithRenderer) {
        if (DrawHdFrame(Renderer, *BackBufferSurface, ScaleOfWindow())) {
            // The texture was passed by: the back buffer is copied whole when it is shown again.
            TextureHoldsLastFrame = false;
            SDL_RenderPresent(Renderer);
            UpdateWindowRect();
            return;
        }
        UploadArea({0, 0, BackBufferSurface->Width, BackBufferSurface->Height});
        TextureHoldsLastFrame = true;
    }
    SDL_SetRenderDrawColor(Renderer, 0, 0, 0, 255);
    SDL_RenderClear(Renderer);
    int ow = 0, oh = 0;
    SDL_GetRendererOutputSize(Renderer, &ow, &oh);
    const DxRect area = LetterboxRect(ow, oh, DX.ScreenWidth, DX.ScreenHeight);
    const SDL_Rect dest{area.left, area.top, area.right - area.left, area.bottom - area.top};
    // A whole-number scale copies every pixel the same number of times and stays sharp. Any
    // other (800 to 1024 is 1.28) would double some rows and columns and not others, which
    // makes the letters and the thin lines of the cards uneven: filtered instead.
    const bool whole = dest.w % DX.ScreenWidth == 0 && dest.h % DX.ScreenHeight == 0;
    const SDL_ScaleMode mode = whole ? SDL_ScaleModeNearest : SDL_ScaleModeLinear;
    if (mode != TextureScaleMode) SDL_SetTextureScaleMode(Texture, mode);
    TextureScaleMode = mode;
    SDL_RenderCopy(Renderer, Texture, nullptr, &dest);
    SDL_RenderPresent(Renderer);
    UpdateWindowRect();
}

void WaitForNextFrame() {
    if (Window == nullptr || !Paced) return;
    SleepUntilNs(NextFrameTime(Pacer, MonotonicNs()));
}

void WaitForWindowEvent(int timeoutMs) {
    if (Window == nullptr || !Paced) return;
    // The event stays in the queue for the next frame to handle.
    SDL_WaitEventTimeout(nullptr, timeoutMs);
}

bool DisplayNeedsRedraw() {
    const bool needed = RedrawNeeded;
    RedrawNeeded = false;
    return needed;
}

void SetFramePacing(bool paced) {
    Paced = paced;
}

bool DisplayReady() {
    // A window that is away only comes back through the window system's events; handling them
    // here keeps a loop that waits on this answer from waiting forever (or spinning).
    if (WindowAway()) PumpDisplayEvents();
    return !WindowAway();
}

void RestoreAllSurfaces() {
    if (Window == nullptr) return;
    if (!BuildRenderer()) LeaveOnSdlFailure("RestoreAllSurfaces", "The display cannot be restored");
}

void CheckWindowState() {
    if (!DX.WindowedDisplay || DX.Paused || Window == nullptr) return;
    if ((SDL_GetWindowFlags(Window) & SDL_WINDOW_MINIMIZED) != 0) {
        DX.Minimized = true;
        return;
    }
    DX.Minimized = false;
    if (DX.SystemCursorShown) return;
    const DxRect& r = DX.WindowClientRect;
    const bool inside = SDL_GetMouseFocus() == Window && DX.CursorX >= r.left &&
                        DX.CursorX <= r.right && DX.CursorY >= r.top && DX.CursorY <= r.bottom;
    SDL_ShowCursor(inside ? SDL_DISABLE : SDL_ENABLE);
}

void TogglePause() {
    DX.Paused = !DX.Paused;
    if (DX.Paused && DX.WindowedDisplay && !DX.SystemCursorShown && VideoStarted)
        SDL_ShowCursor(SDL_ENABLE);
}

void PumpDisplayEvents() {
    if (!VideoStarted) return;
    if (Window != nullptr && WindowAway()) SDL_WaitEventTimeout(nullptr, 16);
    SDL_Event e;
    while (SDL_PollEvent(&e) != 0) {
        switch (e.type) {
        case SDL_QUIT:
            DX.CloseRequested = true;
            break;
        case SDL_RENDER_DEVICE_RESET:
            RendererLost = true;
            break;
        case SDL_RENDER_TARGETS_RESET:
            AskForRedraw();
            break;
        // Presses are noted as they come, so that one let go before the next read still counts.
        // The key's own repeats are not presses.
        case SDL_KEYDOWN:
            if (e.key.repeat != 0) break;
            // Alt+Enter asks for the other display mode, and is no Enter of the game's.
            if ((e.key.keysym.scancode == SDL_SCANCODE_RETURN ||
                 e.key.keysym.scancode == SDL_SCANCODE_KP_ENTER) &&
                (e.key.keysym.mod & KMOD_ALT) != 0) {
                DX.DisplayModeSwitchRequested = true;
                break;
            }
            if (const int code = KeyCodeOfScancode(e.key.keysym.scancode); code != 0)
                DX.KeysPressed[code] = 1;
            break;
        case SDL_MOUSEBUTTONDOWN:
            if (const int button = ButtonOfSdlButton(e.button.button); button >= 0)
                DX.ButtonsPressed[button] = 1;
            break;
        case SDL_WINDOWEVENT:
            switch (e.window.event) {
            case SDL_WINDOWEVENT_CLOSE:
                DX.CloseRequested = true;
                break;
            case SDL_WINDOWEVENT_SIZE_CHANGED:
                UpdateWindowRect();
                AskForRedraw();
                // A renderer made before the window got its size may still draw for the old
                // one: it is built anew for the new size.
                if (Renderer != nullptr) {
                    int ow = 0, oh = 0, ww = 0, wh = 0;
                    SDL_GetRendererOutputSize(Renderer, &ow, &oh);
                    SDL_GetWindowSizeInPixels(Window, &ww, &wh);
                    if (ow != ww || oh != wh) RendererLost = true;
                }
                break;
            // The window system may have thrown away what the window showed.
            case SDL_WINDOWEVENT_EXPOSED:
                AskForRedraw();
                break;
            case SDL_WINDOWEVENT_SHOWN:
            case SDL_WINDOWEVENT_RESTORED:
                AskForRedraw();
                TakeKeyboardFocus();
                break;
            default:
                break;
            }
            break;
        default:
            break;
        }
    }
}

void SetDisplayCaption(const std::string& caption) {
    if (Window != nullptr) SDL_SetWindowTitle(Window, caption.c_str());
}

void CloseDisplay() {
    ForgetRecordedFrames();
    ReleaseSurface(BackBufferSurface);
    ForgetHdPictures();
    DropRenderer();
    Mode = Presenting::BackBuffer;
    RendererWasSoftware = false;
    // The window of a lost X server stays as it is: SDL would wait for the server to confirm
    // that it closed, forever. The process ends right after.
    const bool lost = XConnectionLost();
    if (Window != nullptr && !lost) SDL_DestroyWindow(Window);
    Window = nullptr;
    RendererLost = false;
    AskForRedraw();
    Pacer = FramePacer{};
    if (VideoStarted && !lost) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    VideoStarted = false;
}
