#include "app/runtime_folder.h"

#include "resources/stale_trees.h"

#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

// The folder made for this run; "" while none.
std::string& MadeFolder() {
    static std::string folder;
    return folder;
}

void RemoveRuntimeFolder() {
    std::error_code ec;
    if (!MadeFolder().empty()) std::filesystem::remove_all(MadeFolder(), ec);
}

} // namespace

void GiveToolkitARuntimeFolder() {
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    if (runtime != nullptr && *runtime != '\0') return;
    const char* temp = std::getenv("TMPDIR");
    std::string path = std::string(temp != nullptr && *temp != '\0' ? temp : "/tmp") + "/hearts-" +
                       OwnerMark() + "-XXXXXX";
    // mkdtemp makes it 0700, as the runtime folder must be.
    if (mkdtemp(path.data()) == nullptr) return;
    MadeFolder() = path;
    std::atexit(RemoveRuntimeFolder);
    setenv("XDG_RUNTIME_DIR", path.c_str(), 1);
}
