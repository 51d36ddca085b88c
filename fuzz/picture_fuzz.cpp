// Feeds arbitrary bytes to the picture decoding, each the way the game reads its pictures: as a
// picture file of the tree (BMP, PNG or JPEG, within the size limits and the budget of the
// pictures kept), as the background JPEG converted to a bitmap while unpacking, and as a twin of
// res044hd.pak (PNG or JPEG, decoded from memory). Besides crashes, sanitizer reports, leaks and
// timeouts, a finding is a broken promise: a picture bigger than the game takes, a loaded
// surface whose pixels disagree with its size, a refusal that does not say why, a converted
// bitmap of another size than the one promised before converting.

#include "platform/picture_size.h"
#include "platform/sharp/picture_scaling.h"
#include "platform/surfaces.h"
#include "platform/surfaces/surface_record.h"

#include <SDL.h>

#include <atomic>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;

// libFuzzer ends the process without running exit hooks, so this folder stays: scripts/test
// points $TMPDIR at a folder of its own for the run and removes it afterwards.
struct PictureFiles {
    std::string Picture; // the input, as a file
    std::string Bitmap;  // what the conversion writes
    int Fd = -1;
};

const PictureFiles& Files() {
    static const PictureFiles files = [] {
        std::string folder = (fs::temp_directory_path() / "picture-fuzz-XXXXXX").string();
        if (mkdtemp(folder.data()) == nullptr) std::abort();
        PictureFiles made{folder + "/picture", folder + "/picture.bmp", -1};
        made.Fd = ::open(made.Picture.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0600);
        if (made.Fd < 0) std::abort();
        return made;
    }();
    return files;
}

void Require(bool promise, const char* what) {
    if (promise) return;
    std::fprintf(stderr, "broken promise: %s\n", what);
    std::abort();
}

bool FitsTheGame(int64_t width, int64_t height) {
    return width >= 1 && height >= 1 && width <= MaxPictureSide && height <= MaxPictureSide;
}

void LoadAsATreeFile() {
    SurfaceHandle surface = nullptr;
    PictureError error;
    if (LoadPictureSurface(Files().Picture, surface, error)) {
        Require(surface != nullptr && FitsTheGame(surface->Width, surface->Height),
                "a loaded picture fits the game");
        Require(surface->Pixels.size() == std::size_t(surface->Width) * surface->Height,
                "a surface has a pixel for every place");
        ReleaseSurface(surface);
    } else {
        Require(surface == nullptr && error.Number != 0 && !error.Description.empty(),
                "a refusal says why and loads nothing");
    }
    // The next input is decoded anew, not served from the pictures kept.
    ForgetPictures();
}

void ConvertAsTheBackground(const std::vector<unsigned char>& bytes) {
    const int64_t promised = JpegBitmapSize(bytes);
    std::error_code ec;
    fs::remove(Files().Bitmap, ec);
    const bool converted = ConvertJpegToBmp(Files().Picture, Files().Bitmap);
    if (promised < 0) {
        Require(!converted, "a JPEG refused by its header is not converted");
        return;
    }
    if (converted)
        Require(fs::file_size(Files().Bitmap, ec) == std::uintmax_t(promised),
                "the bitmap has the size promised before converting");
}

void DecodeAsATwin(const std::vector<unsigned char>& bytes) {
    static const std::atomic<bool> neverStopped{false};
    SDL_Surface* twin = DecodeHdPicture(bytes, 108, 151, neverStopped);
    if (twin == nullptr) return;
    Require(FitsTheGame(twin->w, twin->h), "a twin fits the game");
    SDL_FreeSurface(twin);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    const PictureFiles& files = Files();
    if (ftruncate(files.Fd, 0) != 0 ||
        pwrite(files.Fd, data, size, 0) != static_cast<ssize_t>(size))
        std::abort();
    const std::vector<unsigned char> bytes(data, data + size);
    LoadAsATreeFile();
    ConvertAsTheBackground(bytes);
    DecodeAsATwin(bytes);
    return 0;
}
