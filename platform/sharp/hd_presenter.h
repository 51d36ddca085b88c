#pragma once
// The sharp picture: the table's last recorded frame drawn again at the output's own scale.
// The game draws every frame into the 800 x 600 (1024 x 768) back buffer as it always did; the
// recorder keeps that frame's steps (picture, part, place, fill), and here each step is done
// again in output pixels from the picture's sharp twin (platform/hd_art.h) scaled to the output
// beforehand, or from the small picture itself, scaled, for a picture that has no twin.
//
// The pictures come ready from platform/sharp/scaled_pictures.h. Two ways to the screen: with a
// renderer that has a GPU behind it every step is one textured copy and the whole frame is
// drawn; without one the steps are blended into the window's own surface, only where the frame
// changed, and only those rectangles are pushed to the window.

#include "platform/sharp/output_scale.h"

struct SDL_Renderer;
struct SDL_Window;
struct DxSurface;

// The whole frame through the renderer, over a black output (the bars). False, with nothing
// drawn, when the back buffer's frame is not known step by step or its pictures are not ready
// yet: the caller shows the back buffer itself then.
bool DrawHdFrame(SDL_Renderer* renderer, const DxSurface& backBuffer, const OutputScale& scale);

// Into `window`'s surface and pushed: what changed since the last frame drawn this way, or
// everything when `whole`, the scale or the surface changed, or the frame is not known step by
// step or its pictures are not ready yet (then the back buffer itself is drawn, scaled). False
// when the window has no surface.
bool DrawHdFrameToWindow(SDL_Window* window, const DxSurface& backBuffer, const OutputScale& scale,
                         bool whole);

// The pictures go with the display (their textures with their renderer:
// ForgetScaledTextures).
void ForgetHdPictures();
