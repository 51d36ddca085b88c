#include "engine/sharp_pictures.h"

#include "platform/display.h"
#include "platform/display_state.h"
#include "platform/hd_art.h"
#include "platform/sharp/scaled_pictures.h"
#include "platform/shutdown.h"
#include "resources/app_paths.h"

#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>

namespace {

// The threads that make the pictures read the archive: they are done before it closes, and the
// game that ends does not wait for pictures it will not draw.
void CloseSharpPictures() {
    StopScaledPictures();
    CloseHdArt();
}

} // namespace

void FindSharpPictures() {
    UseSharpPicture(false);
    if (DX.ClassicPicture) return;
    const std::string archive = AppDir + SharpArchiveName;
    std::error_code missing;
    if (!std::filesystem::exists(archive, missing)) return;
    std::string problem;
    if (!OpenHdArt(archive, problem)) {
        std::fprintf(stderr, "hearts: %s; the table is drawn at its classic size.\n",
                     problem.c_str());
        return;
    }
    AtShutdown(CloseSharpPictures);
    UseSharpPicture(true);
}
