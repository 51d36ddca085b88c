#pragma once
// The pictures the sharp presenter draws, made ready at the output's scale and kept while the
// scale stays: the twins (platform/hd_art.h), decoded and shrunk, and the small pictures that
// have none, enlarged.
//
// The first frame at a scale hands the twins to threads of their own, those it draws first, and
// the game goes on: until the twins a frame draws are ready, the presenter shows that frame
// from the back buffer, scaled (a few frames at the start). Everything every later frame needs
// is allocated by that first frame: the surfaces the threads fill, and SDL's blit map of each
// onto the window's surface, so that frames after it allocate nothing.

#include "platform/sharp/byte_budget.h"
#include "platform/sharp/output_scale.h"

#include <vector>

struct DrawStep;
struct DxSurface;
struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;

// Makes the twins found so far ready for `scale` (dropping what was made for another): those
// `steps` draw at once, the others on other threads. They are drawn either onto `window` or
// through `renderer`, whichever is given.
void PrepareScaledPictures(const OutputScale& scale, const std::vector<DrawStep>* steps,
                           SDL_Surface* window, SDL_Renderer* renderer);
// Only the first part of that: the pictures to come are made for `scale` (and through
// `renderer`, or none), and no twin is handed out yet.
void UseScaleForPictures(const OutputScale& scale, SDL_Renderer* renderer);
// True when no twin found waits to be handed out at `scale`: every one has been (made since,
// being made, failed), or none was found, or the sharp pictures were given up.
bool ScaledPicturesPrepared(const OutputScale& scale);

// True when every twin `steps` draw is ready (or failed, and drawn from the small picture).
bool ScaledPicturesReady(const std::vector<DrawStep>& steps);
// Waits until the threads have made every twin.
void WaitForScaledPictures();
// Has the threads leave at the next row and waits for them: the twins not made are drawn from
// the small pictures.
void StopScaledPictures();
// No thread is making twins any more.
bool AllTwinsMade();

// The picture to draw for `source` (its key colour left out when `keyed`) at the prepared scale;
// nullptr when it cannot be made.
SDL_Surface* ScaledPictureOf(const DxSurface& source, bool keyed);
// The same as a texture of `renderer`.
SDL_Texture* ScaledTextureOf(SDL_Renderer* renderer, const DxSurface& source, bool keyed);

// Lets the picture made for a small picture without a twin go (the back buffer's, once every
// twin is made and no frame will be shown from it again: some 8 MB at 1920 x 1080).
void ForgetScaledPictureOf(const DxSurface& source);

// The textures go with their renderer (before it is destroyed); the pictures with the display.
void ForgetScaledTextures();
void ForgetScaledPictures();

// What the scaled pictures hold against their budgets now, and the most since the scale was
// set: their surfaces and textures, and the twin threads' decoding.
struct ScaledPictureBytes {
    ByteBudgetFigures Held;
    ByteBudgetFigures Decoding;
};
ScaledPictureBytes ScaledPictureFigures();

// A picture did not fit the budget, and the table is drawn at its classic size until the
// display closes.
bool SharpPicturesGivenUp();
