#include "platform/window/presenting.h"

#include "platform/display.h"
#include "platform/display_state.h"
#include "platform/frame_recording.h"
#include "platform/frame_timing.h"
#include "platform/sharp/hd_presenter.h"
#include "platform/sharp/scaled_pictures.h"
#include "platform/surfaces/surface_record.h"
#include "platform/window/display_record.h"
#include "platform/window/screen_mapping.h"
#include "platform/window/sdl_failure.h"

#include <SDL.h>

#include <vector>

namespace {
SDL_Texture* Texture = nullptr;
SDL_ScaleMode TextureScaleMode = SDL_ScaleModeNearest; // what a new texture starts with
bool Paced = true;
// The texture holds the back buffer's RGB565, except with the software renderer when the
// picture is stretched: stretching a texture of another format than the window's makes SDL
// convert it through temporary surfaces at every present, which allocates and takes three
// times as long as the stretch itself. Then the texture is in the window's format.
Uint32 TextureFormat = SDL_PIXELFORMAT_RGB565;
bool RendersInSoftware = false;
// The texture holds the back buffer as it was last copied.
bool TextureHoldsLastFrame = false;
// The game found its sharp pictures and the player did not ask for the classic picture.
bool SharpWanted = false;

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
    DisplayRecord& d = TheDisplay();
    const SDL_Rect rect{area.left, area.top, area.right - area.left, area.bottom - area.top};
    if (TextureFormat == SDL_PIXELFORMAT_RGB565) {
        SDL_UpdateTexture(Texture, &rect, d.BackBufferSurface->Row(area.top) + area.left,
                          d.BackBufferSurface->Width * 2);
        return;
    }
    void* pixels = nullptr;
    int pitch = 0;
    if (SDL_LockTexture(Texture, &rect, &pixels, &pitch) != 0) return;
    ExpandToXrgb(*d.BackBufferSurface, area, static_cast<uint8_t*>(pixels), pitch);
    SDL_UnlockTexture(Texture);
}

Uint32 WantedTextureFormat() {
    DisplayRecord& d = TheDisplay();
    if (!RendersInSoftware) return SDL_PIXELFORMAT_RGB565;
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(d.Renderer, &w, &h);
    const DxRect area = LetterboxRect(w, h, DX.ScreenWidth, DX.ScreenHeight);
    const bool stretched =
        area.right - area.left != DX.ScreenWidth || area.bottom - area.top != DX.ScreenHeight;
    const Uint32 windowFormat = SDL_GetWindowPixelFormat(d.Window);
    const bool xrgb =
        windowFormat == SDL_PIXELFORMAT_RGB888 || windowFormat == SDL_PIXELFORMAT_ARGB8888;
    return stretched && xrgb ? windowFormat : Uint32{SDL_PIXELFORMAT_RGB565};
}

bool BuildTexture() {
    DisplayRecord& d = TheDisplay();
    if (Texture != nullptr) SDL_DestroyTexture(Texture);
    TextureFormat = WantedTextureFormat();
    Texture = SDL_CreateTexture(d.Renderer, TextureFormat, SDL_TEXTUREACCESS_STREAMING,
                                DX.ScreenWidth, DX.ScreenHeight);
    if (Texture == nullptr) return false;
    // How the copy is scaled is chosen at every present.
    SDL_GetTextureScaleMode(Texture, &TextureScaleMode);
    // A new texture holds nothing yet.
    AskForRedraw();
    TextureHoldsLastFrame = false;
    return true;
}

OutputScale ScaleForOutput(int outW, int outH) {
    return {LetterboxRect(outW, outH, DX.ScreenWidth, DX.ScreenHeight), DX.ScreenWidth,
            DX.ScreenHeight};
}

OutputScale ScaleOfWindow() {
    DisplayRecord& d = TheDisplay();
    int w = 0, h = 0;
    if (d.Mode == Presenting::SharpIntoWindow || d.Renderer == nullptr)
        SDL_GetWindowSizeInPixels(d.Window, &w, &h);
    else
        SDL_GetRendererOutputSize(d.Renderer, &w, &h);
    return ScaleForOutput(w, h);
}

// The sharp picture is drawn when it is wanted and the table shows larger than its own size.
Presenting WantedMode() {
    DisplayRecord& d = TheDisplay();
    int w = 0, h = 0;
    SDL_GetWindowSizeInPixels(d.Window, &w, &h);
    const DxRect area = ScaleForOutput(w, h).Area;
    const bool larger =
        area.right - area.left > DX.ScreenWidth || area.bottom - area.top > DX.ScreenHeight;
    if (!SharpWanted || SharpPicturesGivenUp() || !larger) return Presenting::BackBuffer;
    return d.SoftwareRenderer || d.RendererWasSoftware ? Presenting::SharpIntoWindow
                                                       : Presenting::SharpWithRenderer;
}

// Switches between drawing through a renderer and into the window's surface; a window has
// either, never both.
void ChangeMode(Presenting mode) {
    DisplayRecord& d = TheDisplay();
    const bool intoWindow = mode == Presenting::SharpIntoWindow;
    const bool wasIntoWindow = d.Mode == Presenting::SharpIntoWindow;
    d.Mode = mode;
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
} // namespace

void DropRenderer() {
    DisplayRecord& d = TheDisplay();
    ForgetScaledTextures();
    if (Texture != nullptr) SDL_DestroyTexture(Texture);
    if (d.Renderer != nullptr) SDL_DestroyRenderer(d.Renderer);
    Texture = nullptr;
    d.Renderer = nullptr;
    RendersInSoftware = false;
}

// The renderer and the streaming texture the back buffer is copied into at every present.
bool BuildRenderer() {
    DisplayRecord& d = TheDisplay();
    DropRenderer();
    if (d.Mode == Presenting::SharpIntoWindow) {
        d.RendererLost = false;
        AskForRedraw();
        return true;
    }
    if (d.SoftwareRenderer) {
        // Without this SDL would try OpenGL once more for the window's own pixels.
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        d.Renderer = SDL_CreateRenderer(d.Window, -1, SDL_RENDERER_SOFTWARE);
    } else {
        d.Renderer =
            SDL_CreateRenderer(d.Window, -1, d.Pacer.Vsync ? SDL_RENDERER_PRESENTVSYNC : 0);
    }
    if (d.Renderer == nullptr) d.Renderer = SDL_CreateRenderer(d.Window, -1, SDL_RENDERER_SOFTWARE);
    if (d.Renderer == nullptr) return false;
    SDL_RendererInfo info;
    RendersInSoftware =
        SDL_GetRendererInfo(d.Renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
    d.RendererWasSoftware = RendersInSoftware;
    if (!BuildTexture()) return false;
    d.RendererLost = false;
    return true;
}

void PresentFrame() {
    DisplayRecord& d = TheDisplay();
    if (d.Window == nullptr || d.BackBufferSurface == nullptr) return;
    UploadBackBuffer();
    ShowFrame();
    WaitForNextFrame();
}

void PresentClassicFrame() {
    DisplayRecord& d = TheDisplay();
    if (d.Window == nullptr || d.BackBufferSurface == nullptr) return;
    const bool sharp = SharpWanted;
    SharpWanted = false;
    UploadBackBuffer();
    ShowFrame();
    SharpWanted = sharp;
}

void UseSharpPicture(bool wanted) {
    SharpWanted = wanted;
}

void UploadBackBuffer() {
    DisplayRecord& d = TheDisplay();
    if (d.Window == nullptr || d.BackBufferSurface == nullptr) return;
    if (const Presenting wanted = WantedMode(); wanted != d.Mode) ChangeMode(wanted);
    // The sharp picture is drawn from the frame's steps when it is shown.
    if (d.Mode == Presenting::SharpIntoWindow) return;
    if (d.RendererLost && !BuildRenderer())
        LeaveOnSdlFailure("PresentFrame", "The display cannot be restored");
    // A window that was resized may now be stretched, or no longer.
    if (TextureFormat != WantedTextureFormat() && !BuildTexture())
        LeaveOnSdlFailure("PresentFrame", "The display cannot be drawn into");
    if (d.Mode == Presenting::SharpWithRenderer) return;
    // A texture that holds the last frame copied takes only what was drawn again since.
    const std::vector<DxRect>* areas = nullptr;
    if (TakeRedrawnAreas(*d.BackBufferSurface, areas) && TextureHoldsLastFrame) {
        for (const DxRect& area : *areas)
            UploadArea(area);
        return;
    }
    UploadArea({0, 0, d.BackBufferSurface->Width, d.BackBufferSurface->Height});
    TextureHoldsLastFrame = true;
}

void ShowFrame() {
    DisplayRecord& d = TheDisplay();
    if (d.Mode == Presenting::SharpIntoWindow && d.Window != nullptr &&
        d.BackBufferSurface != nullptr) {
        DrawHdFrameToWindow(d.Window, *d.BackBufferSurface, ScaleOfWindow(), d.WindowNeedsAll);
        d.WindowNeedsAll = false;
        UpdateWindowRect();
        return;
    }
    if (Texture == nullptr) return;
    if (d.Mode == Presenting::SharpWithRenderer) {
        if (DrawHdFrame(d.Renderer, *d.BackBufferSurface, ScaleOfWindow())) {
            // The texture was passed by: the back buffer is copied whole when it is shown again.
            TextureHoldsLastFrame = false;
            SDL_RenderPresent(d.Renderer);
            UpdateWindowRect();
            return;
        }
        UploadArea({0, 0, d.BackBufferSurface->Width, d.BackBufferSurface->Height});
        TextureHoldsLastFrame = true;
    }
    SDL_SetRenderDrawColor(d.Renderer, 0, 0, 0, 255);
    SDL_RenderClear(d.Renderer);
    int ow = 0, oh = 0;
    SDL_GetRendererOutputSize(d.Renderer, &ow, &oh);
    const DxRect area = LetterboxRect(ow, oh, DX.ScreenWidth, DX.ScreenHeight);
    const SDL_Rect dest{area.left, area.top, area.right - area.left, area.bottom - area.top};
    // A whole-number scale copies every pixel the same number of times and stays sharp. Any
    // other (800 to 1024 is 1.28) would double some rows and columns and not others, which
    // makes the letters and the thin lines of the cards uneven: filtered instead.
    const bool whole = dest.w % DX.ScreenWidth == 0 && dest.h % DX.ScreenHeight == 0;
    const SDL_ScaleMode mode = whole ? SDL_ScaleModeNearest : SDL_ScaleModeLinear;
    if (mode != TextureScaleMode) SDL_SetTextureScaleMode(Texture, mode);
    TextureScaleMode = mode;
    SDL_RenderCopy(d.Renderer, Texture, nullptr, &dest);
    SDL_RenderPresent(d.Renderer);
    UpdateWindowRect();
}

void WaitForNextFrame() {
    DisplayRecord& d = TheDisplay();
    if (d.Window == nullptr || !Paced) return;
    SleepUntilNs(NextFrameTime(d.Pacer, MonotonicNs()));
}

void WaitForWindowEvent(int timeoutMs) {
    DisplayRecord& d = TheDisplay();
    if (d.Window == nullptr || !Paced) return;
    // The event stays in the queue for the next frame to handle.
    SDL_WaitEventTimeout(nullptr, timeoutMs);
}

bool DisplayNeedsRedraw() {
    DisplayRecord& d = TheDisplay();
    const bool needed = d.RedrawNeeded;
    d.RedrawNeeded = false;
    return needed;
}

void SetFramePacing(bool paced) {
    Paced = paced;
}

void RestoreAllSurfaces() {
    DisplayRecord& d = TheDisplay();
    if (d.Window == nullptr) return;
    if (!BuildRenderer()) LeaveOnSdlFailure("RestoreAllSurfaces", "The display cannot be restored");
}
