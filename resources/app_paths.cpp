#include "resources/app_paths.h"

#include <filesystem>
#include <system_error>

std::string AppDir;
std::string ResourceRoot;

std::string ProgramFolderOf(const std::string& exePath) {
    const size_t slash = exePath.find_last_of('/');
    if (slash == std::string::npos) return "./";
    // Everything up to the last '/', which it keeps: a program in "/" gives "/", not "//".
    return exePath.substr(0, slash + 1);
}

std::string ProgramFolder() {
    std::error_code error;
    const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error) return "";
    return ProgramFolderOf(exe.string());
}
