#include "platform/window/x_connection.h"

#include "platform/shutdown.h"
#include "platform/window/connection_lost.h"

// Xlib's names (Window, None, Status...) stay in this file.
#include <SDL.h>
#include <X11/Xlib.h>

#include <cstring>

namespace {

// Xlib marks the connection dead before it calls this, so the teardown's own calls to X return
// at once instead of reporting the loss again. Never returns: Xlib would end the process.
int LeaveOnLostConnection(Display* /*display*/) {
    MarkXConnectionLost();
    ShutdownDX(ErrorBoxText("DirectX", ErrCallFailed, "The connection to the X server was lost"));
}

} // namespace

void WatchXConnection() {
    const char* driver = SDL_GetCurrentVideoDriver();
    // SDL loads the same libX11 as the game: the handler is the process's either way.
    if (driver != nullptr && std::strcmp(driver, "x11") == 0)
        XSetIOErrorHandler(LeaveOnLostConnection);
}
