/*
 * Draws the last recorded frame again at the output's scale, using for each picture its scaled
 * twin or, lacking one, its scaled small picture. Both drawing functions fetch the frame's steps
 * and have PrepareHdPictures make the missing twins. DrawHdFrame then draws through a renderer
 * with cached textures, while DrawHdFrameToWindow draws into the window's surface and can redraw
 * just the changed areas. The scaled pictures are shared in Hd and fit one scale; a change of
 * scale drops them.
 */
#include "platform/hd_presenter.h"

#include "platform/frame_recording.h"
#include "platform/hd_art.h"
#include "platform/picture_scaling.h"
#include "platform/surface_record.h"

#include <SDL_image.h>

#include <algorithm>
#include <atomic>
#include <map>
#include <thread>
#include <utility>
#include <vector>

namespace {

// One picture at the output's scale.
struct Prepared {
    SDL_Surface* Scaled = nullptr;
    SDL_Texture* Texture = nullptr;
    // For a picture drawn without a twin: the small picture's pixels it was made from.
    uint64_t Version = 0;
};

// A twin by its HdPicture (the score lines' twelve fonts share one), a picture without one by
// its surface and whether its key colour is left out.
using PictureKey = std::pair<const void*, bool>;

struct Presenter {
    OutputScale Scale{};
    // Made at Scale only. The keys are plain addresses and keep neither a surface nor a twin
    // alive.
    std::map<PictureKey, Prepared> Pictures;
    SDL_Renderer* TexturesOf = nullptr;
    // The window surface as the last frame left it.
    const SDL_Surface* Window = nullptr;
    OutputScale WindowScale{};
    std::vector<SDL_Rect> Pushed;
};
Presenter Hd;

void Release(Prepared& p) {
    if (p.Texture != nullptr) SDL_DestroyTexture(p.Texture);
    if (p.Scaled != nullptr) SDL_FreeSurface(p.Scaled);
    p = {};
}

// Expects 32-bit pixels with alpha in the top byte, and steps by pitch because rows may be padded.
// One pixel below 0xFF is enough to have the whole picture blended.
bool AllOpaque(const SDL_Surface* s) {
    for (int y = 0; y < s->h; ++y) {
        const auto* row =
            reinterpret_cast<const uint32_t*>(static_cast<const unsigned char*>(s->pixels) +
                                              static_cast<std::ptrdiff_t>(y) * s->pitch);
        for (int x = 0; x < s->w; ++x)
            if ((row[x] >> 24) != 0xFF) return false;
    }
    return true;
}

// Opaque pictures are copied, the rest blended.
void SetBlending(SDL_Surface* s) {
    if (s != nullptr)
        SDL_SetSurfaceBlendMode(s, AllOpaque(s) ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
}

// The size comes from the small picture, not from the twin's own pixels: a twin standing for 80
// pixels at a ScaleX of 1.5 is made 120 wide. A twin that no surface has given a size yet yields
// nullptr. This runs on several threads at once, so it must not touch Hd.
SDL_Surface* ScaledTwin(const HdPicture& twin, const OutputScale& scale) {
    if (twin.ClassicWidth <= 0 || twin.ClassicHeight <= 0) return nullptr;
    SDL_Surface* decoded = DecodeHdPicture(twin);
    SDL_Surface* scaled = ScaledPicture(decoded, twin.ClassicWidth * scale.ScaleX(),
                                        twin.ClassicHeight * scale.ScaleY());
    SDL_FreeSurface(decoded);
    SetBlending(scaled);
    return scaled;
}

SDL_Surface* ScaledClassic(const DxSurface& picture, bool keyed, const OutputScale& scale) {
    SDL_Surface* argb = ClassicPictureAsArgb(picture, keyed);
    SDL_Surface* scaled =
        ScaledPicture(argb, picture.Width * scale.ScaleX(), picture.Height * scale.ScaleY());
    SDL_FreeSurface(argb);
    SetBlending(scaled);
    return scaled;
}

void ForgetPictures() {
    for (auto& [key, picture] : Hd.Pictures)
        Release(picture);
    Hd.Pictures.clear();
    // The window still shows the dropped pictures, so its next frame has to be drawn whole.
    Hd.Window = nullptr;
}

// Drops what was made for another scale.
void UseScale(const OutputScale& scale) {
    if (scale == Hd.Scale) return;
    ForgetPictures();
    Hd.Scale = scale;
}

// The picture a step draws, made ready first when it is not (yet, or any more).
Prepared* PreparedOf(const DxSurface& source, bool keyed) {
    // The twin stands in only for a surface of exactly the size it covers; any other surface is
    // scaled from its own pixels.
    const bool twin = source.Hd != nullptr && source.Hd->ClassicWidth == source.Width &&
                      source.Hd->ClassicHeight == source.Height;
    const PictureKey key = twin ? PictureKey{source.Hd.get(), false}
                                : PictureKey{&source, keyed && source.HasColorKey};
    Prepared& p = Hd.Pictures[key];
    // A twin does not depend on the surface's pixels, so only a picture made from them is checked
    // against Version.
    if (p.Scaled != nullptr && (twin || p.Version == source.Version)) return &p;
    Release(p);
    p.Scaled =
        twin ? ScaledTwin(*source.Hd, Hd.Scale) : ScaledClassic(source, key.second, Hd.Scale);
    // A twin that cannot be decoded is drawn from the small picture.
    if (p.Scaled == nullptr && twin)
        p.Scaled = ScaledClassic(source, keyed && source.HasColorKey, Hd.Scale);
    p.Version = source.Version;
    return p.Scaled != nullptr ? &p : nullptr;
}

SDL_Texture* TextureOf(SDL_Renderer* renderer, Prepared& p) {
    if (p.Texture != nullptr) return p.Texture;
    p.Texture = SDL_CreateTextureFromSurface(renderer, p.Scaled);
    if (p.Texture == nullptr) return nullptr;
    SDL_BlendMode mode = SDL_BLENDMODE_BLEND;
    SDL_GetSurfaceBlendMode(p.Scaled, &mode);
    SDL_SetTextureBlendMode(p.Texture, mode);
    // The picture is already at the output's scale and is copied to a place of the same size, so
    // smoothing could only blur it.
    SDL_SetTextureScaleMode(p.Texture, SDL_ScaleModeNearest);
    return p.Texture;
}

SDL_Rect AsSdl(const DxRect& r) {
    return {r.left, r.top, r.right - r.left, r.bottom - r.top};
}

// Where a step draws in the output, and from which part of its scaled picture: the part's
// corner by the same rounding as the place, its size that of the place.
struct PlacedStep {
    SDL_Rect To{};
    SDL_Rect From{};
};
PlacedStep Place(const DrawStep& step) {
    PlacedStep placed;
    placed.To = AsSdl(Hd.Scale.Placed(step.To));
    placed.From = {Hd.Scale.Across(step.SourceX), Hd.Scale.Down(step.SourceY), placed.To.w,
                   placed.To.h};
    return placed;
}

// Repeats each channel's top bits in its empty low bits so that full stays full: red 31 becomes
// 248 | 7 = 255, red 16 becomes 128 | 4 = 132.
void Expand565(uint16_t color, Uint8& r, Uint8& g, Uint8& b) {
    r = static_cast<Uint8>((color >> 11) << 3 | (color >> 13));
    g = static_cast<Uint8>(((color >> 5) & 63) << 2 | ((color >> 9) & 3));
    b = static_cast<Uint8>((color & 31) << 3 | ((color >> 2) & 7));
}

void DrawStepWithRenderer(SDL_Renderer* renderer, const DrawStep& step) {
    PlacedStep placed = Place(step);
    if (step.Source == nullptr) {
        Uint8 r, g, b;
        Expand565(step.Color, r, g, b);
        SDL_SetRenderDrawColor(renderer, r, g, b, 255);
        SDL_RenderFillRect(renderer, &placed.To);
        return;
    }
    Prepared* p = PreparedOf(*step.Source, step.UseColorKey);
    if (p == nullptr) return;
    if (SDL_Texture* texture = TextureOf(renderer, *p))
        SDL_RenderCopy(renderer, texture, &placed.From, &placed.To);
}

void DrawStepIntoSurface(SDL_Surface* target, const DrawStep& step) {
    // A local copy, since SDL_BlitSurface writes the clipped rectangle back into To.
    PlacedStep placed = Place(step);
    if (step.Source == nullptr) {
        Uint8 r, g, b;
        Expand565(step.Color, r, g, b);
        SDL_FillRect(target, &placed.To, SDL_MapRGB(target->format, r, g, b));
        return;
    }
    if (Prepared* p = PreparedOf(*step.Source, step.UseColorKey))
        SDL_BlitSurface(p->Scaled, &placed.From, target, &placed.To);
}

// The back buffer itself as one step, for a frame not known step by step.
DrawStep WholeBackBuffer(const DxSurface& backBuffer) {
    DrawStep step;
    step.Source = const_cast<DxSurface*>(&backBuffer);
    step.To = {0, 0, backBuffer.Width, backBuffer.Height};
    return step;
}

// Right and bottom are exclusive, so neighbours do not touch: 0..32 and 32..64 fail on 32 < 32.
bool Touches(const DxRect& a, const DxRect& b) {
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

} // namespace

void PrepareHdPictures(const OutputScale& scale) {
    UseScale(scale);
    std::vector<const HdPicture*> waiting;
    for (const std::shared_ptr<const HdPicture>& twin : FoundHdPictures())
        if (Hd.Pictures.find({twin.get(), false}) == Hd.Pictures.end())
            waiting.push_back(twin.get());
    if (waiting.empty()) return;
    // The decoder is set up once, before the threads use it.
    IMG_Init(IMG_INIT_PNG);
    std::vector<SDL_Surface*> made(waiting.size(), nullptr);
    std::atomic<std::size_t> next{0};
    // Each thread takes the next index from the shared counter and writes only that slot of
    // `made`, so no lock is needed. The map is filled after the joins.
    const auto work = [&] {
        for (std::size_t i = next++; i < waiting.size(); i = next++)
            made[i] = ScaledTwin(*waiting[i], scale);
    };
    // The calling thread works too, hence the 1 taken off: 8 cores and 3 waiting pictures give 2
    // helpers. hardware_concurrency may answer 0, and without the max the subtraction would wrap
    // around.
    const std::size_t helpers =
        std::min<std::size_t>(std::max(1u, std::thread::hardware_concurrency()), waiting.size()) -
        1;
    std::vector<std::thread> threads;
    for (std::size_t i = 0; i < helpers; ++i)
        threads.emplace_back(work);
    work();
    for (std::thread& t : threads)
        t.join();
    for (std::size_t i = 0; i < waiting.size(); ++i)
        if (made[i] != nullptr) Hd.Pictures[{waiting[i], false}].Scaled = made[i];
}

bool DrawHdFrame(SDL_Renderer* renderer, const DxSurface& backBuffer, const OutputScale& scale) {
    const std::vector<DrawStep>* steps = StepsOfLastFrame(backBuffer);
    if (steps == nullptr) return false;
    if (!(scale == Hd.Scale) || Hd.TexturesOf != renderer) {
        ForgetHdTextures();
        Hd.TexturesOf = renderer;
    }
    PrepareHdPictures(scale);
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    SDL_RenderClear(renderer);
    for (const DrawStep& step : *steps)
        DrawStepWithRenderer(renderer, step);
    return true;
}

bool DrawHdFrameToWindow(SDL_Window* window, const DxSurface& backBuffer, const OutputScale& scale,
                         bool whole) {
    SDL_Surface* target = SDL_GetWindowSurface(window);
    if (target == nullptr) return false;
    const std::vector<DrawStep>* steps = StepsOfLastFrame(backBuffer);
    const std::vector<DxRect>* areas = nullptr;
    // Asked even when the whole window will be drawn: asking forgets the frame, so the next call
    // does not get areas already shown.
    const bool onlyAreas = TakeRedrawnAreas(backBuffer, areas);
    // Settled before PrepareHdPictures, which changes Hd.Scale. A surface other than the last one,
    // as after a resize, holds no earlier frame to build on.
    const bool all = whole || steps == nullptr || !onlyAreas || target != Hd.Window ||
                     !(scale == Hd.WindowScale) || !(scale == Hd.Scale);
    PrepareHdPictures(scale);
    if (all) {
        SDL_SetClipRect(target, nullptr);
        SDL_FillRect(target, nullptr, SDL_MapRGB(target->format, 0, 0, 0));
        if (steps == nullptr) {
            DrawStepIntoSurface(target, WholeBackBuffer(backBuffer));
        } else {
            for (const DrawStep& step : *steps)
                DrawStepIntoSurface(target, step);
        }
        const bool pushed = SDL_UpdateWindowSurface(window) == 0;
        // A frame not known step by step leaves nothing to draw the next one on.
        Hd.Window = steps != nullptr && pushed ? target : nullptr;
        Hd.WindowScale = scale;
        return pushed;
    }
    Hd.Pushed.clear();
    for (const DxRect& area : *areas) {
        const SDL_Rect placed = AsSdl(scale.Placed(area));
        SDL_SetClipRect(target, &placed);
        // Every step reaching into the area is drawn in recorded order, cut by the clip rectangle.
        // Soft edges blend with what lies below them, so that has to be laid down afresh first.
        for (const DrawStep& step : *steps)
            if (Touches(step.To, area)) DrawStepIntoSurface(target, step);
        Hd.Pushed.push_back(placed);
    }
    // The surface keeps its clip rectangle, which would cut later drawing.
    SDL_SetClipRect(target, nullptr);
    if (Hd.Pushed.empty()) return true;
    return SDL_UpdateWindowSurfaceRects(window, Hd.Pushed.data(),
                                        static_cast<int>(Hd.Pushed.size())) == 0;
}

// SDL frees a renderer's textures along with it, so this has to run before the renderer is
// destroyed. The scaled surfaces stay, and TextureOf makes new textures from them.
void ForgetHdTextures() {
    for (auto& [key, picture] : Hd.Pictures) {
        if (picture.Texture != nullptr) SDL_DestroyTexture(picture.Texture);
        picture.Texture = nullptr;
    }
    Hd.TexturesOf = nullptr;
}

// Destroys the textures as well, so the renderer they belong to must still exist.
void ForgetHdPictures() {
    ForgetPictures();
    Hd.Scale = {};
    Hd.TexturesOf = nullptr;
}
