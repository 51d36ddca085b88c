/*
 * Decides whether the display draws from the sharp archive; sharp drawing is switched off first,
 * so every early return leaves the classic size.
 */
#include "engine/sharp_pictures.h"

#include "platform/display.h"
#include "platform/display_state.h"
#include "platform/sharp_archive.h"
#include "resources/app_paths.h"

#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>

void FindSharpPictures() {
    UseSharpPicture(false);
    if (DX.ClassicPicture) return;
    const std::string archive = AppDir + SharpArchiveName;
    // With an error code given, exists answers false instead of throwing.
    std::error_code missing;
    if (!std::filesystem::exists(archive, missing)) return;
    std::string problem;
    if (!OpenSharpArchive(archive, problem)) {
        std::fprintf(stderr, "hearts: %s; the table is drawn at its classic size.\n",
                     problem.c_str());
        return;
    }
    UseSharpPicture(true);
}
