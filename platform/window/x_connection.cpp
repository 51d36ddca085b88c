#include "platform/window/x_connection.h"

#include "platform/shutdown.h"
#include "platform/window/connection_lost.h"

// Xlib's names (Window, None, Status...) stay in this file.
#include <SDL.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <cstring>

namespace {

// Xlib marks the connection dead before it calls this, so the teardown's own calls to X return
// at once instead of reporting the loss again. Never returns: Xlib would end the process.
int LeaveOnLostConnection(Display* /*display*/) {
    MarkXConnectionLost();
    ShutdownDX(ErrorBoxText("DirectX", ErrCallFailed, "The connection to the X server was lost"));
}

bool OnX() {
    const char* driver = SDL_GetCurrentVideoDriver();
    return driver != nullptr && std::strcmp(driver, "x11") == 0;
}

// The window `of` names in its _NET_SUPPORTING_WM_CHECK; 0 for none, or for a window that is
// gone (the errors of this connection are let pass meanwhile).
Window SupportingWmCheck(Display* display, Window of) {
    const Atom check = XInternAtom(display, "_NET_SUPPORTING_WM_CHECK", False);
    Atom type = 0;
    int format = 0;
    unsigned long items = 0, after = 0;
    unsigned char* data = nullptr;
    Window named = 0;
    if (XGetWindowProperty(display, of, check, 0, 1, False, XA_WINDOW, &type, &format, &items,
                           &after, &data) == Success &&
        type == XA_WINDOW && format == 32 && items == 1)
        named = *reinterpret_cast<const Window*>(data);
    if (data != nullptr) XFree(data);
    return named;
}

int LetErrorPass(Display* /*display*/, XErrorEvent* /*error*/) {
    return 0;
}

} // namespace

bool XServerHasNoWindowManager() {
    if (!OnX()) return false;
    // A connection of its own for a moment: SDL's is not handed out before a window exists.
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) return false;
    // The window named may be gone (a window manager that crashed leaves its property behind):
    // reading it then is an error, which Xlib's default handler would end the process for.
    XSync(display, False);
    const XErrorHandler before = XSetErrorHandler(LetErrorPass);
    const Window announced = SupportingWmCheck(display, DefaultRootWindow(display));
    const bool confirmed = announced != 0 && SupportingWmCheck(display, announced) == announced;
    XSync(display, False);
    XSetErrorHandler(before);
    XCloseDisplay(display);
    return !confirmed;
}

void WatchXConnection() {
    // SDL loads the same libX11 as the game: the handler is the process's either way.
    if (OnX()) XSetIOErrorHandler(LeaveOnLostConnection);
}
