/*
 * Drains SDL's event queue and turns what matters into state for later: close requests in DX, a
 * lost renderer or a needed redraw in the display record, presses in the latches. The renderer is
 * not rebuilt here; UploadBackBuffer does that when it finds RendererLost set.
 */
#include "platform/display.h"

#include "platform/display_state.h"
#include "platform/input/press_latch.h"
#include "platform/window/display_record.h"
#include "platform/window/display_window.h"

#include <SDL.h>

void PumpDisplayEvents() {
    DisplayRecord& d = TheDisplay();
    if (!d.VideoStarted) return;
    // While the window is away, up to 16 ms are spent waiting, so a loop on DisplayReady does not
    // spin. The null pointer leaves the event queued for the loop below.
    if (d.Window != nullptr && WindowAway()) SDL_WaitEventTimeout(nullptr, 16);
    SDL_Event e;
    while (SDL_PollEvent(&e) != 0) {
        switch (e.type) {
        case SDL_QUIT:
            DX.CloseRequested = true;
            break;
        case SDL_RENDER_DEVICE_RESET:
            d.RendererLost = true;
            break;
        case SDL_RENDER_TARGETS_RESET:
            AskForRedraw();
            break;
        case SDL_KEYDOWN:
            LatchKeyPress(e.key);
            break;
        case SDL_MOUSEBUTTONDOWN:
            LatchButtonPress(e.button);
            break;
        case SDL_WINDOWEVENT:
            switch (e.window.event) {
            case SDL_WINDOWEVENT_CLOSE:
                DX.CloseRequested = true;
                break;
            case SDL_WINDOWEVENT_SIZE_CHANGED:
                // The letterbox area comes first, since CheckWindowState tests the pointer against
                // it.
                UpdateWindowRect();
                AskForRedraw();
                // A renderer made before the window got its size may still draw for the old
                // one: it is built anew for the new size.
                if (d.Renderer != nullptr) {
                    int ow = 0, oh = 0, ww = 0, wh = 0;
                    SDL_GetRendererOutputSize(d.Renderer, &ow, &oh);
                    SDL_GetWindowSizeInPixels(d.Window, &ww, &wh);
                    // Sizes are compared in pixels, as window units can differ from them on
                    // high-density displays.
                    if (ow != ww || oh != wh) d.RendererLost = true;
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
