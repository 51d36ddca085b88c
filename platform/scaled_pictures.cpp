#include "platform/scaled_pictures.h"

#include "platform/frame_recording.h"
#include "platform/hd_art.h"
#include "platform/picture_scaling.h"
#include "platform/surface_record.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstring>
#include <future>
#include <map>
#include <memory>
#include <set>
#include <thread>
#include <utility>

namespace {

enum class State { Waiting, Ready, Failed };

// One picture at the output's scale.
struct Scaled {
    SDL_Surface* Pixels = nullptr;
    // For a picture drawn without a twin: its pixels in ARGB, kept to be made again into Pixels
    // when the small picture changes (the back buffer itself, for a frame not known step by
    // step), with nothing allocated.
    SDL_Surface* Unscaled = nullptr;
    SDL_Texture* Texture = nullptr;
    State Now = State::Waiting;
    // For a picture drawn without a twin: the small picture's pixels it was made from.
    uint64_t Version = 0;
};

// A twin by its HdPicture (the score lines' twelve fonts share one), a picture without one by
// its surface and whether its key colour is left out.
using PictureKey = std::pair<const void*, bool>;

// Twins being filled in on other threads: each into its surface, made beforehand.
struct PendingTwins {
    std::vector<std::shared_ptr<const HdPicture>> Twins;
    std::vector<SDL_Surface*> Into;
    std::vector<char> Filled;
    std::future<void> Done;
};

struct ScaledStore {
    OutputScale Scale{};
    std::map<PictureKey, Scaled> Pictures;
    std::unique_ptr<PendingTwins> Pending;
    SDL_Renderer* TexturesOf = nullptr;
};
ScaledStore Store;

double ContentWidth(int classicWidth) {
    return classicWidth * Store.Scale.ScaleX();
}
double ContentHeight(int classicHeight) {
    return classicHeight * Store.Scale.ScaleY();
}

bool FillTwin(const HdPicture& twin, SDL_Surface* into) {
    SDL_Surface* decoded = DecodeHdPicture(twin);
    const bool filled = ScalePictureInto(decoded, into, ContentWidth(twin.ClassicWidth),
                                         ContentHeight(twin.ClassicHeight));
    SDL_FreeSurface(decoded);
    return filled;
}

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

// Makes (or makes again) a picture without a twin from the small picture's pixels.
bool ScaleClassic(Scaled& p, const DxSurface& picture, bool keyed) {
    const double w = ContentWidth(picture.Width), h = ContentHeight(picture.Height);
    if (p.Unscaled == nullptr || p.Unscaled->w != picture.Width ||
        p.Unscaled->h != picture.Height) {
        SDL_FreeSurface(p.Unscaled);
        SDL_FreeSurface(p.Pixels);
        p.Unscaled = ClassicPictureAsArgb(picture, keyed);
        p.Pixels = NewScaledSurface(w, h);
    } else {
        CopyClassicPicture(picture, keyed, p.Unscaled);
    }
    if (p.Unscaled == nullptr || p.Pixels == nullptr ||
        !ScalePictureInto(p.Unscaled, p.Pixels, w, h))
        return false;
    // Opaque pictures are copied, the rest blended; changed only when it changes, as a new
    // blend mode makes SDL build its blit map again.
    const SDL_BlendMode wanted = AllOpaque(p.Pixels) ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND;
    SDL_BlendMode mode = SDL_BLENDMODE_INVALID;
    SDL_GetSurfaceBlendMode(p.Pixels, &mode);
    if (mode != wanted) SDL_SetSurfaceBlendMode(p.Pixels, wanted);
    if (p.Texture != nullptr)
        SDL_UpdateTexture(p.Texture, nullptr, p.Pixels->pixels, p.Pixels->pitch);
    return true;
}

// SDL builds its blit map of a surface onto a target, which allocates, the first time it
// blits it there: done now with a one-pixel blit whose pixel is put back. The picture is
// still transparent, and its own pixels are not written.
void BuildBlitMap(SDL_Surface* picture, SDL_Surface* window) {
    if (window == nullptr || window->w < 1 || window->h < 1) return;
    const int bytes = window->format->BytesPerPixel;
    unsigned char kept[4] = {};
    std::memcpy(kept, window->pixels, static_cast<std::size_t>(bytes));
    SDL_Rect from{0, 0, 1, 1}, to{0, 0, 1, 1};
    SDL_LowerBlit(picture, &from, window, &to);
    std::memcpy(window->pixels, kept, static_cast<std::size_t>(bytes));
}

void Release(Scaled& p) {
    if (p.Texture != nullptr) SDL_DestroyTexture(p.Texture);
    SDL_FreeSurface(p.Pixels);
    SDL_FreeSurface(p.Unscaled);
    p = {};
}

// A twin filled in (or not): ready to draw, its texture (made beforehand) given its pixels.
void Finish(Scaled& entry, bool filled) {
    entry.Now = filled ? State::Ready : State::Failed;
    if (filled && entry.Texture != nullptr)
        SDL_UpdateTexture(entry.Texture, nullptr, entry.Pixels->pixels, entry.Pixels->pitch);
}

// Waits for the twins being filled in on other threads, which are ready to draw then.
void CollectPending() {
    if (Store.Pending == nullptr) return;
    PendingTwins& job = *Store.Pending;
    job.Done.wait();
    for (std::size_t i = 0; i < job.Twins.size(); ++i)
        Finish(Store.Pictures[{job.Twins[i].get(), false}], job.Filled[i] != 0);
    Store.Pending.reset();
}

// A texture for `pixels`, blended or copied as the surface is.
SDL_Texture* NewTextureFor(SDL_Renderer* renderer, SDL_Surface* pixels, bool upload) {
    SDL_Texture* texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888,
                                             SDL_TEXTUREACCESS_STATIC, pixels->w, pixels->h);
    if (texture == nullptr) return nullptr;
    SDL_BlendMode mode = SDL_BLENDMODE_BLEND;
    SDL_GetSurfaceBlendMode(pixels, &mode);
    SDL_SetTextureBlendMode(texture, mode);
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeNearest);
    if (upload) SDL_UpdateTexture(texture, nullptr, pixels->pixels, pixels->pitch);
    return texture;
}

// Fills `twins` into `into` on all cores; `filled` says which worked.
void FillTwins(const std::vector<std::shared_ptr<const HdPicture>>& twins,
               const std::vector<SDL_Surface*>& into, std::vector<char>& filled) {
    std::atomic<std::size_t> next{0};
    const auto work = [&] {
        for (std::size_t i = next++; i < twins.size(); i = next++)
            filled[i] = FillTwin(*twins[i], into[i]) ? 1 : 0;
    };
    const std::size_t cores = std::max(1u, std::thread::hardware_concurrency());
    std::vector<std::thread> helpers;
    // SDL keeps an error message per thread, freed only for threads it made itself.
    for (std::size_t i = 1; i < std::min(cores, twins.size()); ++i)
        helpers.emplace_back([&] {
            work();
            SDL_TLSCleanup();
        });
    work();
    for (std::thread& t : helpers)
        t.join();
}

void ForgetAll() {
    CollectPending();
    for (auto& [key, picture] : Store.Pictures)
        Release(picture);
    Store.Pictures.clear();
}

bool HasTwin(const DxSurface& source) {
    return source.Hd != nullptr && source.Hd->ClassicWidth == source.Width &&
           source.Hd->ClassicHeight == source.Height;
}

bool Pending(const HdPicture* twin) {
    if (Store.Pending == nullptr) return false;
    for (const std::shared_ptr<const HdPicture>& t : Store.Pending->Twins)
        if (t.get() == twin) return true;
    return false;
}

} // namespace

void PrepareScaledPictures(const OutputScale& scale, const std::vector<DrawStep>* steps,
                           SDL_Surface* window, SDL_Renderer* renderer) {
    if (renderer != Store.TexturesOf) {
        ForgetScaledTextures();
        Store.TexturesOf = renderer;
    }
    if (!(scale == Store.Scale)) {
        ForgetAll();
        Store.Scale = scale;
    }
    if (Store.Pending != nullptr &&
        Store.Pending->Done.wait_for(std::chrono::seconds(0)) == std::future_status::ready)
        CollectPending();
    std::vector<std::shared_ptr<const HdPicture>> fresh;
    for (const std::shared_ptr<const HdPicture>& twin : FoundHdPictures())
        if (twin->ClassicWidth > 0 && !Store.Pictures.contains({twin.get(), false}))
            fresh.push_back(twin);
    if (fresh.empty()) return;

    std::set<const HdPicture*> drawnNow;
    if (steps != nullptr)
        for (const DrawStep& step : *steps)
            if (step.Source != nullptr && HasTwin(*step.Source))
                drawnNow.insert(step.Source->Hd.get());
    std::vector<std::shared_ptr<const HdPicture>> now, later;
    std::vector<SDL_Surface*> intoNow, intoLater;
    for (const std::shared_ptr<const HdPicture>& twin : fresh) {
        Scaled& entry = Store.Pictures[{twin.get(), false}];
        entry.Pixels =
            NewScaledSurface(ContentWidth(twin->ClassicWidth), ContentHeight(twin->ClassicHeight));
        if (entry.Pixels == nullptr) {
            entry.Now = State::Failed;
            continue;
        }
        SDL_SetSurfaceBlendMode(entry.Pixels,
                                TwinIsOpaque(*twin) ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
        BuildBlitMap(entry.Pixels, window);
        if (renderer != nullptr) entry.Texture = NewTextureFor(renderer, entry.Pixels, false);
        const bool drawn = drawnNow.contains(twin.get());
        (drawn ? now : later).push_back(twin);
        (drawn ? intoNow : intoLater).push_back(entry.Pixels);
    }
    // The decoders are set up once, before the threads use them.
    IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG);
    std::vector<char> filled(now.size(), 0);
    FillTwins(now, intoNow, filled);
    for (std::size_t i = 0; i < now.size(); ++i)
        Finish(Store.Pictures[{now[i].get(), false}], filled[i] != 0);
    if (later.empty()) return;
    // One job at a time: twins found while one runs wait for it.
    CollectPending();
    auto job = std::make_unique<PendingTwins>();
    job->Twins = std::move(later);
    job->Into = std::move(intoLater);
    job->Filled.assign(job->Twins.size(), 0);
    PendingTwins& running = *job;
    running.Done = std::async(
        std::launch::async, [&running] { FillTwins(running.Twins, running.Into, running.Filled); });
    Store.Pending = std::move(job);
}

namespace {

// The picture a step draws: the twin when it is ready (waited for while other threads fill it
// in), else the small picture scaled, made the first time it is drawn.
Scaled* EntryOf(const DxSurface& source, bool keyed) {
    if (HasTwin(source)) {
        const PictureKey key{source.Hd.get(), false};
        if (Pending(source.Hd.get())) CollectPending();
        auto found = Store.Pictures.find(key);
        if (found == Store.Pictures.end()) {
            PrepareScaledPictures(Store.Scale, nullptr, nullptr, Store.TexturesOf);
            CollectPending();
            found = Store.Pictures.find(key);
        }
        if (found != Store.Pictures.end() && found->second.Now == State::Ready)
            return &found->second;
        // A twin that cannot be read is drawn from the small picture.
    }
    Scaled& p = Store.Pictures[{&source, keyed && source.HasColorKey}];
    if (p.Now == State::Ready && p.Version == source.Version) return &p;
    const bool made = ScaleClassic(p, source, keyed && source.HasColorKey);
    p.Version = source.Version;
    p.Now = made ? State::Ready : State::Failed;
    return made ? &p : nullptr;
}

} // namespace

SDL_Surface* ScaledPictureOf(const DxSurface& source, bool keyed) {
    Scaled* entry = EntryOf(source, keyed);
    return entry != nullptr ? entry->Pixels : nullptr;
}

SDL_Texture* ScaledTextureOf(SDL_Renderer* renderer, const DxSurface& source, bool keyed) {
    if (renderer != Store.TexturesOf) {
        ForgetScaledTextures();
        Store.TexturesOf = renderer;
    }
    Scaled* entry = EntryOf(source, keyed);
    if (entry == nullptr) return nullptr;
    if (entry->Texture == nullptr) entry->Texture = NewTextureFor(renderer, entry->Pixels, true);
    return entry->Texture;
}

void ForgetScaledTextures() {
    for (auto& [key, picture] : Store.Pictures) {
        if (picture.Texture != nullptr) SDL_DestroyTexture(picture.Texture);
        picture.Texture = nullptr;
    }
    Store.TexturesOf = nullptr;
}

void ForgetScaledPictures() {
    ForgetAll();
    Store.Scale = {};
    Store.TexturesOf = nullptr;
}
