#include "platform/sharp/scaled_pictures.h"

#include "platform/frame_recording.h"
#include "platform/hd_art.h"
#include "platform/picture_size.h"
#include "platform/sharp/byte_budget.h"
#include "platform/sharp/picture_scaling.h"
#include "platform/surfaces/surface_record.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <map>
#include <memory>
#include <new>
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
    // For a twin being made: its place in the running job.
    std::size_t Slot = 0;
    // What it holds against the budget of the scaled pictures: its surfaces, its texture.
    std::size_t PixelBytes = 0;
    std::size_t TextureBytes = 0;
};

// A twin by its HdPicture (the score lines' twelve fonts share one), a picture without one by
// its surface and whether its key colour is left out.
using PictureKey = std::pair<const void*, bool>;

// Twins being filled in on other threads, each into its surface made beforehand, in order (the
// ones the first frame draws first). The game reads a twin's result without waiting.
struct TwinJob {
    std::vector<std::shared_ptr<const HdPicture>> Twins;
    std::vector<SDL_Surface*> Into;
    // Per twin: 0 while it is being made, 1 filled in, 2 failed.
    std::unique_ptr<std::atomic<int>[]> Result;
    std::atomic<std::size_t> Next{0};
    std::atomic<std::size_t> Finished{0};
    // Set when the twins are no longer wanted: the threads leave at the next row.
    std::atomic<bool> Stop{false};
    std::vector<std::thread> Threads;
    // SDL shares one description of each pixel layout among the surfaces of that layout, made
    // by the first surface that asks, under a lock of SDL's own: those of the layouts the
    // decoders give are made before the threads start, and kept while they run.
    std::vector<SDL_PixelFormat*> Layouts;

    // A process that ends by exit() from elsewhere (a toolkit that lost its display) destroys
    // a job still running: its threads are stopped and waited for, never left running.
    ~TwinJob();
};

struct ScaledStore {
    OutputScale Scale{};
    std::map<PictureKey, Scaled> Pictures;
    std::unique_ptr<TwinJob> Job;
    SDL_Renderer* TexturesOf = nullptr;
    // Every surface and texture of Pictures, counted before it is made.
    ByteBudget Held;
    // What the twin threads' decoders hold at once: the entries read and their pixels.
    ByteBudget Decoding;
    // A picture drawn without a twin, or a texture, did not fit Held.
    bool Refused = false;
    // Then the table is drawn at its classic size from then on.
    bool GaveUp = false;
};
ScaledStore Store;

TwinJob::~TwinJob() {
    Stop = true;
    WakeByteWaiters(Store.Decoding);
    for (std::thread& t : Threads)
        if (t.joinable()) t.join();
    for (SDL_PixelFormat* layout : Layouts)
        SDL_FreeFormat(layout);
}

// The scaled pictures may hold this many ARGB copies of the letterbox area, and of the table,
// at once. The game's own archive holds at most about 5 of the area (its deck's 55 cards, the
// background, the score page, the font strips, the back buffer while the first twins are
// made), twice that where a renderer keeps a texture of each, and without its twins about 5
// of the table besides (the small pictures in ARGB, kept to be scaled again); a hostile
// archive stops there.
constexpr std::size_t HeldAreas = 10;
constexpr std::size_t HeldTables = 8;
// On small screens, room all the same for a hostile archive's pictures drawn in parts (eight
// 1024 x 1024 pictures, each from its small picture).
constexpr std::size_t LeastHeldBytes = std::size_t{96} << 20;
// The twin threads' decoding, together: twice the area, and never less than what the largest
// twin the game takes needs (a 4096 x 4096 JPEG of several scans, some 60 MB; the game's own
// score page takes 22 MB).
constexpr std::size_t DecodingAreas = 2;
constexpr std::size_t LeastDecodingBytes = std::size_t{64} << 20;

std::size_t AreaBytes(const OutputScale& scale) {
    const auto w = static_cast<std::size_t>(std::max(scale.Area.right - scale.Area.left, 0));
    const auto h = static_cast<std::size_t>(std::max(scale.Area.bottom - scale.Area.top, 0));
    return w * h * 4;
}

void SetBudgetsFor(const OutputScale& scale) {
    const std::size_t tableBytes = static_cast<std::size_t>(std::max(scale.TableWidth, 0)) *
                                   static_cast<std::size_t>(std::max(scale.TableHeight, 0)) * 4;
    ResetByteBudget(Store.Held, std::max(HeldAreas * AreaBytes(scale) + HeldTables * tableBytes,
                                         LeastHeldBytes));
    ResetByteBudget(Store.Decoding, std::max(DecodingAreas * AreaBytes(scale), LeastDecodingBytes));
}

// What NewScaledSurface makes for contentW x contentH.
std::size_t ScaledSurfaceBytes(double contentW, double contentH) {
    return (static_cast<std::size_t>(std::ceil(contentW)) + ScaledPadding) *
           (static_cast<std::size_t>(std::ceil(contentH)) + ScaledPadding) * 4;
}

// Takes the bytes of a texture of `p`'s pixels for it, once.
bool CountTexture(Scaled& p) {
    if (p.TextureBytes != 0 || p.Pixels == nullptr) return true;
    const std::size_t bytes = static_cast<std::size_t>(p.Pixels->w) * p.Pixels->h * 4;
    if (!TakeBytes(Store.Held, bytes)) {
        Store.Refused = true;
        return false;
    }
    p.TextureBytes = bytes;
    return true;
}

double ContentWidth(int classicWidth) {
    return classicWidth * Store.Scale.ScaleX();
}
double ContentHeight(int classicHeight) {
    return classicHeight * Store.Scale.ScaleY();
}

// The archive's twins are four times the small picture, more than any screen draws them at.
constexpr double TwinTimes = 4;

// A twin far larger than it is drawn (more than four times the small picture and more than
// twice its size on the screen) is refused before it is decoded: decoded, it would take its
// thread's memory for pixels that are averaged away. Said once on stderr, by its entry's name.
bool TwinSizeFits(const HdPicture& twin, const std::vector<unsigned char>& bytes, double w,
                  double h) {
    PictureHeader header;
    std::string problem;
    if (!ReadPictureHeaderOfBytes(bytes.data(), bytes.size(), header, problem)) return true;
    const double mostW = std::max(TwinTimes * twin.ClassicWidth, 2 * w);
    const double mostH = std::max(TwinTimes * twin.ClassicHeight, 2 * h);
    if (header.Width <= mostW && header.Height <= mostH) return true;
    std::fprintf(
        stderr,
        "hearts: the sharp picture %s is %s pixels, far more than the %s it is drawn at; "
        "the small picture "
        "is drawn instead.\n",
        twin.Entry.c_str(), SizeText(header.Width, header.Height).c_str(),
        SizeText(static_cast<int64_t>(std::ceil(w)), static_cast<int64_t>(std::ceil(h))).c_str());
    return false;
}

void SayDecodingTooLarge(const HdPicture& twin, std::size_t bytes) {
    std::fprintf(stderr,
                 "hearts: the sharp picture %s would take %zu MB to decode, more than the %zu MB "
                 "the game decodes at once; the small picture is drawn instead.\n",
                 twin.Entry.c_str(), bytes >> 20, FiguresOf(Store.Decoding).Limit >> 20);
}

// Decodes a twin with its entry's bytes and its decoder's counted first in Store.Decoding: the
// entry is read, then its header tells the rest. When the rest does not fit yet, everything is
// given back and taken again at once, so that no thread waits holding bytes others wait for.
SDL_Surface* DecodeCounted(const HdPicture& twin, double w, double h, const std::atomic<bool>& stop,
                           std::size_t& counted) {
    const auto entryBytes = static_cast<std::size_t>(std::max(twin.Length, 0));
    if (!WaitForBytes(Store.Decoding, entryBytes, stop)) return nullptr;
    counted = entryBytes;
    std::vector<unsigned char> bytes;
    PictureHeader header;
    std::string problem;
    if (!ReadHdPicture(twin, bytes) || !TwinSizeFits(twin, bytes, w, h) ||
        !ReadPictureHeaderOfBytes(bytes.data(), bytes.size(), header, problem) ||
        !PictureFitsTheGame(header))
        return nullptr;
    const std::size_t decoding = HdDecodingBytes(header, w, h);
    if (!TakeBytes(Store.Decoding, decoding)) {
        GiveBackBytes(Store.Decoding, counted);
        counted = 0;
        bytes = {};
        if (!WaitForBytes(Store.Decoding, entryBytes + decoding, stop)) {
            if (!stop) SayDecodingTooLarge(twin, entryBytes + decoding);
            return nullptr;
        }
        counted = entryBytes + decoding;
        if (!ReadHdPicture(twin, bytes)) return nullptr;
    } else {
        counted += decoding;
    }
    return DecodeHdPicture(bytes, w, h, stop);
}

bool FillTwin(const HdPicture& twin, SDL_Surface* into, const std::atomic<bool>& stop) {
    const double w = ContentWidth(twin.ClassicWidth), h = ContentHeight(twin.ClassicHeight);
    std::size_t counted = 0;
    SDL_Surface* decoded = DecodeCounted(twin, w, h, stop, counted);
    const bool filled = ScalePictureInto(decoded, into, w, h, &stop);
    SDL_FreeSurface(decoded);
    GiveBackBytes(Store.Decoding, counted);
    return filled;
}

// Makes (or makes again) a picture without a twin from the small picture's pixels.
bool ScaleClassic(Scaled& p, const DxSurface& picture, bool keyed) {
    const double w = ContentWidth(picture.Width), h = ContentHeight(picture.Height);
    if (p.Unscaled == nullptr || p.Unscaled->w != picture.Width ||
        p.Unscaled->h != picture.Height) {
        SDL_FreeSurface(p.Unscaled);
        SDL_FreeSurface(p.Pixels);
        p.Unscaled = p.Pixels = nullptr;
        GiveBackBytes(Store.Held, p.PixelBytes);
        p.PixelBytes = 0;
        const std::size_t bytes =
            static_cast<std::size_t>(picture.Width) * picture.Height * 4 + ScaledSurfaceBytes(w, h);
        if (!TakeBytes(Store.Held, bytes)) {
            Store.Refused = true;
            return false;
        }
        p.PixelBytes = bytes;
        p.Unscaled = ClassicPictureAsArgb(picture, keyed);
        p.Pixels = NewScaledSurface(w, h);
    } else {
        CopyClassicPicture(picture, keyed, p.Unscaled);
    }
    if (p.Unscaled == nullptr || p.Pixels == nullptr) return false;
    const bool enlarged = w >= picture.Width && h >= picture.Height;
    if (!(enlarged ? EnlargePictureInto(p.Unscaled, p.Pixels, w, h)
                   : ScalePictureInto(p.Unscaled, p.Pixels, w, h)))
        return false;
    // Opaque pictures are copied, the rest blended; changed only when it changes, as a new
    // blend mode makes SDL build its blit map again.
    const SDL_BlendMode wanted =
        PictureIsOpaque(p.Pixels) ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND;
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
    GiveBackBytes(Store.Held, p.PixelBytes + p.TextureBytes);
    p = {};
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

// A twin's result, once its thread has given it: ready to draw (its texture, made beforehand,
// given its pixels) or failed.
State Poll(Scaled& entry) {
    if (entry.Now != State::Waiting || Store.Job == nullptr) return entry.Now;
    const int result = Store.Job->Result[entry.Slot].load(std::memory_order_acquire);
    if (result == 0) return State::Waiting;
    // A twin that failed is drawn from the small picture: what was made for it goes.
    if (result != 1) Release(entry);
    entry.Now = result == 1 ? State::Ready : State::Failed;
    if (entry.Now == State::Ready && entry.Texture != nullptr)
        SDL_UpdateTexture(entry.Texture, nullptr, entry.Pixels->pixels, entry.Pixels->pitch);
    return entry.Now;
}

// Waits for the job's threads; every twin it made has its result then.
void EndJob() {
    if (Store.Job == nullptr) return;
    for (std::thread& t : Store.Job->Threads)
        t.join();
    // Twins a stopped job never took fail.
    for (std::size_t i = 0; i < Store.Job->Twins.size(); ++i)
        if (Store.Job->Result[i] == 0) Store.Job->Result[i] = 2;
    for (const std::shared_ptr<const HdPicture>& twin : Store.Job->Twins)
        Poll(Store.Pictures[{twin.get(), false}]);
    Store.Job.reset();
}

// The same, the threads first told to leave what they do: the twins not made by then fail.
void StopJob() {
    if (Store.Job != nullptr) {
        Store.Job->Stop = true;
        WakeByteWaiters(Store.Decoding);
    }
    EndJob();
}

constexpr std::size_t MostTwinThreads = 4;

void RunJob(TwinJob& job) {
    for (std::size_t i = job.Next++; i < job.Twins.size() && !job.Stop; i = job.Next++) {
        bool filled = false;
        // Out of memory here fails this twin alone: it is drawn from the small picture.
        try {
            filled = FillTwin(*job.Twins[i], job.Into[i], job.Stop);
        } catch (const std::bad_alloc&) {
        }
        job.Result[i].store(filled ? 1 : 2, std::memory_order_release);
        ++job.Finished;
    }
    // SDL keeps an error message per thread, freed only for threads it made itself.
    SDL_TLSCleanup();
}

// The job's threads leave one core to the game, where there is more than one.
void StartJob(std::vector<std::shared_ptr<const HdPicture>> twins, std::vector<SDL_Surface*> into) {
    EndJob();
    auto job = std::make_unique<TwinJob>();
    job->Twins = std::move(twins);
    job->Into = std::move(into);
    job->Result = std::make_unique<std::atomic<int>[]>(job->Twins.size());
    const std::size_t cores = std::max(1u, std::thread::hardware_concurrency());
    // At most four: the first frame does not wait for them, and each holds a decoded picture.
    const std::size_t threads =
        std::min({std::max<std::size_t>(cores - 1, 1), MostTwinThreads, job->Twins.size()});
    // The decoders are set up once, before the threads use them.
    IMG_Init(IMG_INIT_PNG);
    for (const Uint32 layout :
         {SDL_PIXELFORMAT_RGB24, SDL_PIXELFORMAT_RGBA32, SDL_PIXELFORMAT_ARGB8888})
        if (SDL_PixelFormat* kept = SDL_AllocFormat(layout)) job->Layouts.push_back(kept);
    TwinJob& running = *job;
    for (std::size_t i = 0; i < threads; ++i)
        running.Threads.emplace_back([&running] { RunJob(running); });
    Store.Job = std::move(job);
}

void ForgetAll() {
    StopJob();
    for (auto& [key, picture] : Store.Pictures)
        Release(picture);
    Store.Pictures.clear();
}

// Everything made for the scale goes, and the table is drawn at its classic size, scaled as a
// whole, from then on: that holds one picture of the table, where the sharp pictures would
// have taken more than their budget.
void GiveUpSharpPictures() {
    if (Store.GaveUp) return;
    ForgetAll();
    Store.GaveUp = true;
    std::fprintf(stderr,
                 "hearts: the pictures at this screen's size would take more than the %zu MB the "
                 "game keeps for them; the table is drawn at its classic size.\n",
                 FiguresOf(Store.Held).Limit >> 20);
}

bool HasTwin(const DxSurface& source) {
    return source.Hd != nullptr && source.Hd->ClassicWidth == source.Width &&
           source.Hd->ClassicHeight == source.Height;
}

} // namespace

void UseScaleForPictures(const OutputScale& scale, SDL_Renderer* renderer) {
    if (renderer != Store.TexturesOf) {
        ForgetScaledTextures();
        Store.TexturesOf = renderer;
    }
    if (!(scale == Store.Scale)) {
        ForgetAll();
        Store.Scale = scale;
        SetBudgetsFor(scale);
    }
}

bool ScaledPicturesPrepared(const OutputScale& scale) {
    const bool sameScale = scale == Store.Scale;
    if (sameScale && Store.GaveUp) return true;
    for (const std::shared_ptr<const HdPicture>& twin : FoundHdPictures())
        if (twin->ClassicWidth > 0 && (!sameScale || !Store.Pictures.contains({twin.get(), false})))
            return false;
    return true;
}

void PrepareScaledPictures(const OutputScale& scale, const std::vector<DrawStep>* steps,
                           SDL_Surface* window, SDL_Renderer* renderer) {
    UseScaleForPictures(scale, renderer);
    if (Store.GaveUp) return;
    if (Store.Job != nullptr && Store.Job->Finished == Store.Job->Twins.size()) EndJob();
    std::vector<std::shared_ptr<const HdPicture>> fresh;
    for (const std::shared_ptr<const HdPicture>& twin : FoundHdPictures())
        if (twin->ClassicWidth > 0 && !Store.Pictures.contains({twin.get(), false}))
            fresh.push_back(twin);
    if (fresh.empty()) return;

    // The twins this frame draws are made first.
    std::set<const HdPicture*> drawnNow;
    if (steps != nullptr)
        for (const DrawStep& step : *steps)
            if (step.Source != nullptr && HasTwin(*step.Source))
                drawnNow.insert(step.Source->Hd.get());
    std::stable_partition(fresh.begin(), fresh.end(),
                          [&](const auto& twin) { return drawnNow.contains(twin.get()); });
    std::vector<std::shared_ptr<const HdPicture>> twins;
    std::vector<SDL_Surface*> into;
    for (const std::shared_ptr<const HdPicture>& twin : fresh) {
        Scaled& entry = Store.Pictures[{twin.get(), false}];
        const double w = ContentWidth(twin->ClassicWidth), h = ContentHeight(twin->ClassicHeight);
        // A twin that does not fit beside those made before it is drawn from the small picture.
        if (TakeBytes(Store.Held, ScaledSurfaceBytes(w, h))) {
            entry.PixelBytes = ScaledSurfaceBytes(w, h);
            entry.Pixels = NewScaledSurface(w, h);
        }
        if (entry.Pixels == nullptr || (renderer != nullptr && !CountTexture(entry))) {
            Release(entry);
            entry.Now = State::Failed;
            continue;
        }
        SDL_SetSurfaceBlendMode(entry.Pixels, HdPictureIsOpaque(*twin) ? SDL_BLENDMODE_NONE
                                                                       : SDL_BLENDMODE_BLEND);
        BuildBlitMap(entry.Pixels, window);
        if (renderer != nullptr) entry.Texture = NewTextureFor(renderer, entry.Pixels, false);
        entry.Slot = twins.size();
        twins.push_back(twin);
        into.push_back(entry.Pixels);
    }
    // Twins found while a job runs wait for it: its slots are not theirs.
    if (!twins.empty()) StartJob(std::move(twins), std::move(into));
}

namespace {
Scaled* EntryOf(const DxSurface& source, bool keyed);
} // namespace

bool ScaledPicturesReady(const std::vector<DrawStep>& steps) {
    if (Store.GaveUp) return false;
    // A twin waits only while its job runs.
    if (Store.Job != nullptr)
        for (const DrawStep& step : steps) {
            if (step.Source == nullptr || !HasTwin(*step.Source)) continue;
            const auto found = Store.Pictures.find({step.Source->Hd.get(), false});
            if (found != Store.Pictures.end() && Poll(found->second) == State::Waiting)
                return false;
        }
    // Every picture the frame draws is made now, within the budget, or none is drawn sharp.
    for (const DrawStep& step : steps) {
        if (step.Source == nullptr) continue;
        Scaled* entry = EntryOf(*step.Source, step.UseColorKey);
        if (entry != nullptr && (Store.TexturesOf == nullptr || CountTexture(*entry))) continue;
        // A picture that cannot be made for another reason is left out, as it always was.
        if (!Store.Refused) continue;
        GiveUpSharpPictures();
        return false;
    }
    return true;
}

void WaitForScaledPictures() {
    EndJob();
}

void StopScaledPictures() {
    StopJob();
}

bool AllTwinsMade() {
    return Store.Job == nullptr;
}

namespace {

// The picture a step draws: the twin (waited for while its thread makes it), else the small
// picture scaled, made the first time it is drawn.
Scaled* EntryOf(const DxSurface& source, bool keyed) {
    if (HasTwin(source)) {
        auto found = Store.Pictures.find({source.Hd.get(), false});
        if (found == Store.Pictures.end()) {
            PrepareScaledPictures(Store.Scale, nullptr, nullptr, Store.TexturesOf);
            found = Store.Pictures.find({source.Hd.get(), false});
        }
        if (found != Store.Pictures.end() && Poll(found->second) == State::Waiting) {
            EndJob();
            Poll(found->second);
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
    if (entry == nullptr || !CountTexture(*entry)) return nullptr;
    if (entry->Texture == nullptr) entry->Texture = NewTextureFor(renderer, entry->Pixels, true);
    return entry->Texture;
}

void ForgetScaledPictureOf(const DxSurface& source) {
    for (const bool keyed : {false, true}) {
        const auto found = Store.Pictures.find({&source, keyed});
        if (found == Store.Pictures.end()) continue;
        Release(found->second);
        Store.Pictures.erase(found);
    }
}

void ForgetScaledTextures() {
    for (auto& [key, picture] : Store.Pictures) {
        if (picture.Texture != nullptr) SDL_DestroyTexture(picture.Texture);
        picture.Texture = nullptr;
        GiveBackBytes(Store.Held, picture.TextureBytes);
        picture.TextureBytes = 0;
    }
    Store.TexturesOf = nullptr;
}

void ForgetScaledPictures() {
    ForgetAll();
    Store.GaveUp = Store.Refused = false;
    Store.Scale = {};
    Store.TexturesOf = nullptr;
}

ScaledPictureBytes ScaledPictureFigures() {
    return {FiguresOf(Store.Held), FiguresOf(Store.Decoding)};
}

bool SharpPicturesGivenUp() {
    return Store.GaveUp;
}
