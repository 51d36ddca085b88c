#pragma once
// Whether OpenGL on the game's window would be drawn by the CPU.

struct SDL_Window;

// An X server that offers no direct rendering (Xvfb, VNC, a remote display) leaves OpenGL to
// Mesa's software rasteriser, which loads LLVM and a thread per core (some 90 MB) only to
// stretch one picture a frame; SDL's own software renderer does that job for less memory and
// less time. True for such a window; false where OpenGL renders directly, and for any display
// that is not X.
bool OpenGlWouldBeSoftware(SDL_Window* window);
