#pragma once
// The display's one record, shared by its three jobs: the window (display_window.cpp), the
// presenting of frames (presenting.cpp) and the window system's events (event_pump.cpp).

#include "platform/dx_types.h"
#include "platform/frame_timing.h"

struct SDL_Renderer;
struct SDL_Window;

// How a frame reaches the window: the back buffer scaled, or the sharp picture drawn at the
// output's scale through the renderer or, where the renderer would be software, into the
// window's own surface with no renderer at all.
enum class Presenting { BackBuffer, SharpWithRenderer, SharpIntoWindow };

struct DisplayRecord {
    SDL_Window* Window = nullptr;
    SDL_Renderer* Renderer = nullptr;
    SurfaceHandle BackBufferSurface = nullptr;
    bool VideoStarted = false;
    bool RendererLost = false;
    FramePacer Pacer;
    // Chosen when the display opens (platform/window/software_gl.h).
    bool SoftwareRenderer = false;
    // The last renderer built for the window was SDL's software one: the sharp picture then goes
    // into the window's surface instead, where only what changed is pushed.
    bool RendererWasSoftware = false;
    // The window may not show the last frame presented (see DisplayNeedsRedraw).
    bool RedrawNeeded = true;
    Presenting Mode = Presenting::BackBuffer;
    // The window's surface must be drawn whole, bars and all, at the next frame.
    bool WindowNeedsAll = true;
};

DisplayRecord& TheDisplay();

// The window shows nothing it can be trusted with: the next frame is drawn and shown whole.
void AskForRedraw();
