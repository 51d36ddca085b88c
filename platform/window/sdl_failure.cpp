/*
 * Adds SDL's last error to the caller's words and shuts down.
 */
#include "platform/window/sdl_failure.h"

#include "platform/shutdown.h"

#include <SDL.h>

void LeaveOnSdlFailure(const char* operation, const std::string& what) {
    ShutdownDX(ErrorBoxText(operation, ErrCallFailed, what + ": " + SDL_GetError()));
}
