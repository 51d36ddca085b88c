#include "platform/sharp_archive.h"

#include "platform/hd_art.h"
#include "platform/sharp/scaled_pictures.h"
#include "platform/shutdown.h"

namespace {

// The threads that make the pictures read the archive: they are done before it closes, and the
// game that ends does not wait for pictures it will not draw.
void CloseSharpArchive() {
    StopScaledPictures();
    CloseHdArt();
}

} // namespace

bool OpenSharpArchive(const std::string& archive, std::string& problem) {
    if (!OpenHdArt(archive, problem)) return false;
    AtShutdown(CloseSharpArchive);
    return true;
}
