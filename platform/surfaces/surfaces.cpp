#include "platform/surfaces.h"

#include "platform/frame_recording.h"
#include "platform/picture_size.h"
#include "platform/shutdown.h"
#include "platform/surfaces/surface_record.h"
#include "resources/resource_tree.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <map>
#include <memory>
#include <new>

namespace {
uint64_t LastSurfaceVersion = 0;

// Every picture decoded so far, by path. Held shared: the font strips hold the kept picture
// itself (see LoadSharedPicture).
std::map<std::string, std::shared_ptr<DxSurface>> KeptPictures;

// What every surface made from a picture holds, counted against DecodedPictureBudget: the kept
// pictures and each copy of them (PictureBytesShare).
std::size_t HeldBytes = 0;

// Decoding holds the picture as the decoder gives it (at most four bytes a pixel) and its RGB565
// conversion at once; then the conversion and the kept picture, then the kept picture and the
// caller's copy. The most of these is asked for before anything is decoded.
constexpr std::size_t DecodingBytesPerPixel = 4 + 2;

// The tree is gone by the time the player reads these: the entry is named as the archive has it.
PictureError OverBudget(const std::string& file, int64_t width, int64_t height) {
    // Reported as out of memory rather than as an invalid picture: the picture itself is one the
    // game could draw; what runs out is the memory the game gives its pictures, just as when an
    // allocation fails.
    return {ErrOutOfMemory,
            "Out of memory: " + ArchiveNameOfFile(file) + " is " + SizeText(width, height) +
                " pixels, which would take the pictures in memory past the " +
                std::to_string(DecodedPictureBudget >> 20) + " MB the game keeps for them"};
}

// SDL's view of our pixels, for saving. The surface borrows the pixels and must not outlive them.
SDL_Surface* BorrowAsSdl(DxSurface& s) {
    return SDL_CreateRGBSurfaceWithFormatFrom(s.Pixels.data(), s.Width, s.Height, 16, s.Width * 2,
                                              SDL_PIXELFORMAT_RGB565);
}

// Decodes with the loader of the format the header was read as: SDL_image's own guess would
// also take formats whose size nobody has checked.
SDL_Surface* LoadAs(const std::string& file, PictureFormat format) {
    SDL_Surface* (*load)(SDL_RWops*) = IMG_LoadJPG_RW;
    if (format == PictureFormat::Bmp) load = IMG_LoadBMP_RW;
    if (format == PictureFormat::Png) load = IMG_LoadPNG_RW;
    SDL_RWops* in = SDL_RWFromFile(file.c_str(), "rb");
    if (in == nullptr) return nullptr;
    SDL_Surface* loaded = load(in);
    SDL_RWclose(in);
    return loaded;
}

// Nothing the game draws is larger than what it draws it as: such a picture would never be drawn
// at all (a blit reaching outside the back buffer is rejected), or would only make its sharp twin
// the bigger, and is refused before it is decoded.
bool WithinBound(const std::string& file, int64_t width, int64_t height, const PictureBound& bound,
                 PictureError& error) {
    if (width <= bound.Width && height <= bound.Height) return true;
    error = {ErrInvalidPicture, "Invalid picture: " + ArchiveNameOfFile(file) + " is " +
                                    SizeText(width, height) + " pixels, larger than the " +
                                    SizeText(bound.Width, bound.Height) + " " + bound.Drawn};
    return false;
}

bool DecodePicture(const std::string& file, DxSurface& out, PictureError& error,
                   const PictureBound& bound) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec)) {
        // The tree is gone by the time the player reads this: the entry is named as the
        // archive has it.
        error = {ErrFileNotFound, "File not found: " + ArchiveNameOfFile(file)};
        return false;
    }
    PictureHeader header;
    std::string refusal;
    if (!CheckPictureFile(file, header, refusal)) {
        error = {ErrInvalidPicture, refusal};
        return false;
    }
    if (!WithinBound(file, header.Width, header.Height, bound, error)) return false;
    const std::size_t pixels = static_cast<std::size_t>(header.Width * header.Height);
    if (HeldBytes + pixels * DecodingBytesPerPixel > DecodedPictureBudget) {
        error = OverBudget(file, header.Width, header.Height);
        return false;
    }
    SDL_Surface* loaded = LoadAs(file, header.Format);
    if (loaded == nullptr) {
        error = {ErrInvalidPicture,
                 "Invalid picture: " + ArchiveNameOfFile(file) + " (" + IMG_GetError() + ")"};
        return false;
    }
    SDL_Surface* converted = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGB565, 0);
    SDL_FreeSurface(loaded);
    if (converted == nullptr) {
        error = {ErrOutOfMemory, std::string("Out of memory: ") + SDL_GetError()};
        return false;
    }
    out.Width = converted->w;
    out.Height = converted->h;
    out.Pixels.resize(static_cast<size_t>(out.Width) * out.Height);
    for (int y = 0; y < out.Height; ++y)
        std::memcpy(out.Row(y),
                    static_cast<const uint8_t*>(converted->pixels) + y * converted->pitch,
                    static_cast<size_t>(out.Width) * 2);
    SDL_FreeSurface(converted);
    out.Budget = PictureBytesShare(out.Pixels.size() * sizeof(uint16_t));
    return true;
}

// The kept picture of `file`, decoded first when it is not kept yet; nullptr on failure.
std::shared_ptr<DxSurface> KeptPicture(const std::string& file, PictureError& error,
                                       const PictureBound& bound = {}) {
    const auto kept = KeptPictures.find(file);
    if (kept != KeptPictures.end())
        return WithinBound(file, kept->second->Width, kept->second->Height, bound, error)
                   ? kept->second
                   : nullptr;
    auto decoded = std::make_shared<DxSurface>();
    if (!DecodePicture(file, *decoded, error, bound)) return nullptr;
    KeptPictures.emplace(file, decoded);
    // Kept until the shutdown drops them.
    AtShutdown(ForgetPictures);
    return decoded;
}

// The widest run of rows drawn edge to edge, and the columns every row draws: a card face is
// opaque but for its rounded corners, which leaves a cross.
void FindOpaqueCross(DxSurface& s) {
    s.OpaqueWide = {};
    s.OpaqueTall = {};
    bool allSolid = true;
    int32_t left = 0, right = s.Width;
    int32_t runTop = 0, bestTop = 0, bestBottom = 0;
    for (int32_t y = 0; y < s.Height; ++y) {
        const KeyedRow& k = s.KeyedRows[static_cast<size_t>(y)];
        const bool full = k.Solid && k.First == 0 && k.Last == s.Width;
        if (!full) runTop = y + 1;
        if (full && y + 1 - runTop > bestBottom - bestTop) {
            bestTop = runTop;
            bestBottom = y + 1;
        }
        allSolid = allSolid && k.Solid && k.First < k.Last;
        left = std::max(left, k.First);
        right = std::min(right, k.Last);
    }
    if (bestBottom > bestTop) s.OpaqueWide = {0, bestTop, s.Width, bestBottom};
    if (allSolid && left < right) s.OpaqueTall = {left, 0, right, s.Height};
}

} // namespace

void CountPictureBytes(std::size_t bytes) {
    HeldBytes += bytes;
}
void UncountPictureBytes(std::size_t bytes) {
    HeldBytes -= bytes;
}
std::size_t PictureBytesHeld() {
    return HeldBytes;
}

const std::vector<KeyedRow>& KeyedRowsOf(DxSurface& s) {
    if (!s.KeyedRows.empty() && s.KeyedRowsKey == s.ColorKey) return s.KeyedRows;
    s.KeyedRows.resize(static_cast<size_t>(s.Height));
    s.KeyedRowsKey = s.ColorKey;
    for (int y = 0; y < s.Height; ++y) {
        const uint16_t* row = s.Row(y);
        KeyedRow& k = s.KeyedRows[static_cast<size_t>(y)];
        k.First = 0;
        while (k.First < s.Width && row[k.First] == s.ColorKey)
            ++k.First;
        k.Last = s.Width;
        while (k.Last > k.First && row[k.Last - 1] == s.ColorKey)
            --k.Last;
        k.Solid = std::find(row + k.First, row + k.Last, s.ColorKey) == row + k.Last;
    }
    FindOpaqueCross(s);
    return s.KeyedRows;
}

uint64_t NewSurfaceVersion() {
    return ++LastSurfaceVersion;
}

SurfaceHandle CreateSurface(int width, int height) {
    if (width <= 0 || height <= 0) return nullptr;
    auto* s = new (std::nothrow) DxSurface;
    if (s == nullptr) return nullptr;
    s->Width = width;
    s->Height = height;
    s->Pixels.assign(static_cast<size_t>(width) * height, 0);
    return s;
}

SurfaceHandle CreatePictureSurface(int width, int height) {
    SurfaceHandle s = CreateSurface(width, height);
    if (s != nullptr) s->Budget = PictureBytesShare(s->Pixels.size() * sizeof(uint16_t));
    return s;
}

bool LoadPictureSurface(const std::string& file, SurfaceHandle& surface, PictureError& error,
                        const PictureBound& bound) {
    const std::shared_ptr<DxSurface> kept = KeptPicture(file, error, bound);
    if (kept == nullptr) return false;
    if (HeldBytes + kept->Budget.Bytes > DecodedPictureBudget) {
        error = OverBudget(file, kept->Width, kept->Height);
        return false;
    }
    auto* s = new (std::nothrow) DxSurface;
    if (s == nullptr) {
        error = {ErrOutOfMemory, "Out of memory"};
        return false;
    }
    s->Width = kept->Width;
    s->Height = kept->Height;
    s->Pixels = kept->Pixels;
    s->Budget = kept->Budget;
    surface = s;
    return true;
}

bool LoadSharedPicture(const std::string& file, std::shared_ptr<DxSurface>& surface,
                       PictureError& error, const PictureBound& bound) {
    std::shared_ptr<DxSurface> kept = KeptPicture(file, error, bound);
    if (kept == nullptr) return false;
    surface = std::move(kept);
    return true;
}

void CreateSurfaceFromFile(SurfaceHandle& surface, const std::string& file, bool /*UseVidMem*/,
                           const PictureBound& bound) {
    SurfaceHandle loaded = nullptr;
    PictureError error;
    if (!LoadPictureSurface(file, loaded, error, bound))
        ShutdownDX(ErrorBoxText("CreateSurfaceFromFile", error.Number, error.Description));
    ReleaseSurface(surface);
    surface = loaded;
}

void ReleaseSurface(SurfaceHandle& surface) {
    delete surface;
    surface = nullptr;
}

void SetSurfaceColorKey(SurfaceHandle surface, int mode) {
    if (surface == nullptr) return;
    switch (mode) {
    case 1:
        surface->HasColorKey = true;
        surface->ColorKey = 0;
        break;
    case 2: {
        // The red and the blue channel masks of the surface's pixel format, added.
        Uint32 r = 0, g = 0, b = 0, a = 0;
        int bpp = 0;
        SDL_PixelFormatEnumToMasks(SDL_PIXELFORMAT_RGB565, &bpp, &r, &g, &b, &a);
        surface->HasColorKey = true;
        surface->ColorKey = static_cast<uint16_t>(r + b);
        break;
    }
    default:
        return;
    }
    // Made now, while the pictures load, so that drawing them later allocates nothing.
    KeyedRowsOf(*surface);
}

int SurfaceWidth(SurfaceHandle surface) {
    return surface ? surface->Width : 0;
}
int SurfaceHeight(SurfaceHandle surface) {
    return surface ? surface->Height : 0;
}

uint16_t ReadPixel(SurfaceHandle surface, int x, int y) {
    if (surface == nullptr || x < 0 || y < 0 || x >= surface->Width || y >= surface->Height)
        return 0;
    return surface->Row(y)[x];
}

void WritePixel(SurfaceHandle surface, int x, int y, uint16_t color) {
    if (surface == nullptr || x < 0 || y < 0 || x >= surface->Width || y >= surface->Height) return;
    const DxRect pixel{x, y, x + 1, y + 1};
    if (!NoteFill(*surface, pixel, color)) FillRectangle(*surface, pixel, color);
}

bool FillSurfaceRect(SurfaceHandle surface, const DxRect& rect, uint16_t color) {
    if (surface == nullptr) return false;
    DxRect r = rect;
    if (r.left == 0 && r.top == 0 && r.right == 0 && r.bottom == 0)
        r = {0, 0, surface->Width, surface->Height};
    if (r.right <= r.left || r.bottom <= r.top) return false;
    if (r.left < 0 || r.top < 0 || r.right > surface->Width || r.bottom > surface->Height)
        return false;
    if (!NoteFill(*surface, r, color)) FillRectangle(*surface, r, color);
    return true;
}

void FillRectangle(DxSurface& target, const DxRect& r, uint16_t color) {
    target.PixelsChanged();
    for (int y = r.top; y < r.bottom; ++y) {
        uint16_t* row = target.Row(y);
        std::fill(row + r.left, row + r.right, color);
    }
}

bool SaveSurfaceBmp(SurfaceHandle surface, const std::string& path) {
    if (surface == nullptr) return false;
    SDL_Surface* view = BorrowAsSdl(*surface);
    if (view == nullptr) return false;
    bool saved = SDL_SaveBMP(view, path.c_str()) == 0;
    SDL_FreeSurface(view);
    return saved;
}

bool ConvertJpegToBmp(const std::string& jpegPath, const std::string& bmpPath) {
    PictureHeader header;
    std::string refusal;
    if (!CheckPictureFile(jpegPath, header, refusal) || header.Format != PictureFormat::Jpeg)
        return false;
    SDL_Surface* loaded = LoadAs(jpegPath, PictureFormat::Jpeg);
    if (loaded == nullptr) return false;
    // Always 24 bits: the size JpegBitmapSize promises, whatever the JPEG's colour space (a
    // CMYK one loads with an alpha channel, which SDL would save as a larger 32-bit bitmap).
    SDL_Surface* picture = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_BGR24, 0);
    SDL_FreeSurface(loaded);
    if (picture == nullptr) return false;
    bool saved = SDL_SaveBMP(picture, bmpPath.c_str()) == 0;
    SDL_FreeSurface(picture);
    return saved;
}

int64_t JpegBitmapSize(const std::vector<unsigned char>& jpeg) {
    PictureHeader header;
    std::string problem;
    if (!ReadPictureHeaderOfBytes(jpeg.data(), jpeg.size(), header, problem) ||
        header.Format != PictureFormat::Jpeg || !PictureFitsTheGame(header))
        return -1;
    // The file header and BITMAPINFOHEADER, then rows of three bytes a pixel padded to four.
    constexpr int64_t Headers = 14 + 40;
    return Headers + header.Height * ((header.Width * 3 + 3) / 4 * 4);
}

void ForgetPictures() {
    KeptPictures.clear();
}
