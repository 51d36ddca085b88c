#include "platform/sharp/hd_presenter.h"

#include "platform/frame_recording.h"
#include "platform/sharp/picture_scaling.h"
#include "platform/sharp/scaled_pictures.h"
#include "platform/surfaces/surface_record.h"

#include <SDL.h>

#include <vector>

namespace {

struct Presenter {
    // The window surface as the last frame drawn into it left it, and at which scale.
    const SDL_Surface* Window = nullptr;
    OutputScale WindowScale{};
    std::vector<SDL_Rect> Pushed;
};
Presenter Hd;

// As many rectangles as a frame can push: one per square of the recorder's grid.
constexpr std::size_t MostPushed = 64 * 48;

SDL_Rect AsSdl(const DxRect& r) {
    return {r.left, r.top, r.right - r.left, r.bottom - r.top};
}

// Where a step draws in the output, and from which part of its scaled picture: the part's
// size is that of the place, its corner where the place lies in the whole picture, had it been
// drawn whole where this part of it lies. So a picture drawn in parts (a card partly hidden
// by its neighbours, a letter of a font strip) shows exactly the pixels it would show whole,
// whichever parts it is cut into.
struct PlacedStep {
    SDL_Rect To{};
    SDL_Rect From{};
};
PlacedStep Place(const DrawStep& step, const OutputScale& scale) {
    PlacedStep placed;
    placed.To = AsSdl(scale.Placed(step.To));
    const int32_t wholeLeft = step.To.left - step.SourceX, wholeTop = step.To.top - step.SourceY;
    placed.From = {scale.Across(step.To.left) - scale.Across(wholeLeft),
                   scale.Down(step.To.top) - scale.Down(wholeTop), placed.To.w, placed.To.h};
    return placed;
}

void DrawStepWithRenderer(SDL_Renderer* renderer, const DrawStep& step, const OutputScale& scale) {
    const PlacedStep placed = Place(step, scale);
    if (step.Source == nullptr) {
        const uint32_t rgb = ExpandRgb565(step.Color);
        SDL_SetRenderDrawColor(renderer, rgb >> 16 & 0xFF, rgb >> 8 & 0xFF, rgb & 0xFF, 255);
        SDL_RenderFillRect(renderer, &placed.To);
        return;
    }
    if (SDL_Texture* texture = ScaledTextureOf(renderer, *step.Source, step.UseColorKey))
        SDL_RenderCopy(renderer, texture, &placed.From, &placed.To);
}

void DrawStepIntoSurface(SDL_Surface* target, const DrawStep& step, const OutputScale& scale) {
    PlacedStep placed = Place(step, scale);
    if (step.Source == nullptr) {
        const uint32_t rgb = ExpandRgb565(step.Color);
        SDL_FillRect(target, &placed.To,
                     SDL_MapRGB(target->format, rgb >> 16 & 0xFF, rgb >> 8 & 0xFF, rgb & 0xFF));
        return;
    }
    if (SDL_Surface* picture = ScaledPictureOf(*step.Source, step.UseColorKey))
        SDL_BlitSurface(picture, &placed.From, target, &placed.To);
}

// The back buffer itself as one step, for a frame not known step by step.
DrawStep WholeBackBuffer(const DxSurface& backBuffer) {
    DrawStep step;
    step.Source = const_cast<DxSurface*>(&backBuffer);
    step.To = {0, 0, backBuffer.Width, backBuffer.Height};
    return step;
}

bool Touches(const DxRect& a, const DxRect& b) {
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

} // namespace

bool DrawHdFrame(SDL_Renderer* renderer, const DxSurface& backBuffer, const OutputScale& scale) {
    const std::vector<DrawStep>* steps = StepsOfLastFrame(backBuffer);
    if (steps == nullptr) return false;
    PrepareScaledPictures(scale, steps, nullptr, renderer);
    if (!ScaledPicturesReady(*steps)) return false;
    if (AllTwinsMade()) ForgetScaledPictureOf(backBuffer);
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    SDL_RenderClear(renderer);
    for (const DrawStep& step : *steps)
        DrawStepWithRenderer(renderer, step, scale);
    return true;
}

bool DrawHdFrameToWindow(SDL_Window* window, const DxSurface& backBuffer, const OutputScale& scale,
                         bool whole) {
    SDL_Surface* target = SDL_GetWindowSurface(window);
    if (target == nullptr) return false;
    // Room once, at the first frame, for every frame after it.
    Hd.Pushed.reserve(MostPushed);
    const std::vector<DrawStep>* steps = StepsOfLastFrame(backBuffer);
    const std::vector<DxRect>* areas = nullptr;
    const bool onlyAreas = TakeRedrawnAreas(backBuffer, areas);
    // The first frame at a scale is shown from the back buffer scaled, as it would be while the
    // twins are made, before they are handed out: their surfaces (some 15 ms at 1920x1080) are
    // made once it is on the screen.
    const bool prepared = ScaledPicturesPrepared(scale);
    if (prepared)
        PrepareScaledPictures(scale, steps, target, nullptr);
    else
        UseScaleForPictures(scale, nullptr);
    const bool sharp = prepared && steps != nullptr && ScaledPicturesReady(*steps);
    if (sharp && AllTwinsMade()) ForgetScaledPictureOf(backBuffer);
    const bool all =
        whole || !sharp || !onlyAreas || target != Hd.Window || !(scale == Hd.WindowScale);
    if (all) {
        SDL_SetClipRect(target, nullptr);
        SDL_FillRect(target, nullptr, SDL_MapRGB(target->format, 0, 0, 0));
        if (!sharp) {
            DrawStepIntoSurface(target, WholeBackBuffer(backBuffer), scale);
        } else {
            for (const DrawStep& step : *steps)
                DrawStepIntoSurface(target, step, scale);
        }
        const bool pushed = SDL_UpdateWindowSurface(window) == 0;
        // A frame drawn from the back buffer leaves nothing for the next one to draw over.
        Hd.Window = sharp && pushed ? target : nullptr;
        Hd.WindowScale = scale;
        if (!prepared) PrepareScaledPictures(scale, steps, target, nullptr);
        return pushed;
    }
    Hd.Pushed.clear();
    for (const DxRect& area : *areas) {
        const SDL_Rect placed = AsSdl(scale.Placed(area));
        SDL_SetClipRect(target, &placed);
        for (const DrawStep& step : *steps)
            if (Touches(step.To, area)) DrawStepIntoSurface(target, step, scale);
        Hd.Pushed.push_back(placed);
    }
    SDL_SetClipRect(target, nullptr);
    if (Hd.Pushed.empty()) return true;
    return SDL_UpdateWindowSurfaceRects(window, Hd.Pushed.data(),
                                        static_cast<int>(Hd.Pushed.size())) == 0;
}

void ForgetHdPictures() {
    ForgetScaledPictures();
    Hd.Window = nullptr;
}
