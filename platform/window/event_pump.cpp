#include "platform/display.h"

#include "platform/display_state.h"
#include "platform/input/key_codes.h"
#include "platform/window/display_record.h"
#include "platform/window/display_window.h"

#include <SDL.h>

void PumpDisplayEvents() {
    DisplayRecord& d = TheDisplay();
    if (!d.VideoStarted) return;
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
                if (d.Renderer != nullptr) {
                    int ow = 0, oh = 0, ww = 0, wh = 0;
                    SDL_GetRendererOutputSize(d.Renderer, &ow, &oh);
                    SDL_GetWindowSizeInPixels(d.Window, &ww, &wh);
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
