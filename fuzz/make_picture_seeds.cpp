// Writes the picture fuzzer's first inputs: small pictures in the formats and layouts the
// archives hold (24-bit and palette bitmaps, PNGs with alpha and with a palette, a JPEG).

#include <SDL.h>
#include <SDL_image.h>

#include <cstdio>
#include <filesystem>
#include <string>

namespace {

// A little picture with every pixel different, in `format`.
SDL_Surface* Pattern(Uint32 format) {
    SDL_Surface* argb = SDL_CreateRGBSurfaceWithFormat(0, 16, 12, 32, SDL_PIXELFORMAT_ARGB8888);
    if (argb == nullptr) return nullptr;
    // The pitch counts bytes, so a quarter of it is a row's length in 32-bit pixels. The last
    // pixel, x 15 and y 11, gets red 240, green 220 and blue 208, so no channel spills into its
    // neighbour. The two left columns have alpha 0, the rest are opaque.
    for (int y = 0; y < argb->h; ++y)
        for (int x = 0; x < argb->w; ++x)
            static_cast<Uint32*>(argb->pixels)[y * argb->pitch / 4 + x] =
                Uint32(x < 2 ? 0x00 : 0xFF) << 24 | Uint32(x * 16) << 16 | Uint32(y * 20) << 8 |
                Uint32((x + y) * 8);
    if (format == SDL_PIXELFORMAT_ARGB8888) return argb;
    // The conversion makes a second surface, so the first is freed here; a failed one gives null,
    // which Save reports.
    SDL_Surface* converted = SDL_ConvertSurfaceFormat(argb, format, 0);
    SDL_FreeSurface(argb);
    return converted;
}

// Takes over the picture and frees it whether or not it was saved; SDL_FreeSurface accepts null.
bool Save(SDL_Surface* picture, const std::string& path, int (*save)(SDL_Surface*, const char*)) {
    const bool saved = picture != nullptr && save(picture, path.c_str()) == 0;
    SDL_FreeSurface(picture);
    return saved;
}

int SaveBmp(SDL_Surface* picture, const char* path) {
    return SDL_SaveBMP(picture, path);
}
// The quality is fixed here because Save passes only a picture and a path.
int SaveJpg(SDL_Surface* picture, const char* path) {
    return IMG_SaveJPG(picture, path, 90);
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s OUTPUT-FOLDER\n", argv[0]);
        return 2;
    }
    const std::string folder = argv[1];
    std::filesystem::create_directories(folder);
    // Stops at the first failure, so no later picture is made before the error is printed.
    const bool all = Save(Pattern(SDL_PIXELFORMAT_BGR24), folder + "/rgb.bmp", SaveBmp) &&
                     Save(Pattern(SDL_PIXELFORMAT_INDEX8), folder + "/palette.bmp", SaveBmp) &&
                     Save(Pattern(SDL_PIXELFORMAT_ARGB8888), folder + "/alpha.png", IMG_SavePNG) &&
                     Save(Pattern(SDL_PIXELFORMAT_INDEX8), folder + "/palette.png", IMG_SavePNG) &&
                     Save(Pattern(SDL_PIXELFORMAT_RGB24), folder + "/photo.jpg", SaveJpg);
    if (!all) std::fprintf(stderr, "%s: %s\n", argv[0], SDL_GetError());
    return all ? 0 : 1;
}
