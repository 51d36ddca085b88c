#include "platform/window/software_gl.h"

// Xlib's names (Window, None, Status...) stay in this file.
#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xlib.h>

#include <initializer_list>

bool OpenGlWouldBeSoftware(SDL_Window* window) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (window == nullptr || SDL_GetWindowWMInfo(window, &info) != SDL_TRUE ||
        info.subsystem != SDL_SYSWM_X11)
        return false;
    // Mesa renders directly through DRI2 or DRI3; NVIDIA's driver through its own extension.
    for (const char* extension : {"DRI3", "DRI2", "NV-GLX"}) {
        int opcode = 0, event = 0, error = 0;
        if (XQueryExtension(info.info.x11.display, extension, &opcode, &event, &error))
            return false;
    }
    return true;
}
