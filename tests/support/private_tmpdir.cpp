/*
 * Points TMPDIR at a fresh folder until Release restores it. Make has to come first, as it records
 * what Release puts back.
 */
#include "support/private_tmpdir.h"

#include <stdlib.h>

#include <cstdlib>
#include <filesystem>

namespace fs = std::filesystem;

bool PrivateTmpDir::Make(const std::string& prefix) {
    const char* tmp = std::getenv("TMPDIR");
    hadOne_ = tmp != nullptr;
    if (hadOne_) saved_ = tmp;
    // The folder is made under the earlier temporary folder; mkdtemp overwrites the X's in place,
    // so pattern then holds the real name.
    std::string pattern = (fs::temp_directory_path() / (prefix + "-XXXXXX")).string();
    if (mkdtemp(pattern.data()) == nullptr) return false;
    path_ = pattern;
    setenv("TMPDIR", path_.c_str(), 1);
    return true;
}

void PrivateTmpDir::Release() {
    if (hadOne_)
        setenv("TMPDIR", saved_.c_str(), 1);
    else
        unsetenv("TMPDIR");
    if (path_.empty()) return;
    // With an error code, a failed removal does not throw.
    std::error_code ec;
    fs::remove_all(path_, ec);
    path_.clear();
}

std::vector<std::string> PrivateTmpDir::Entries() const {
    std::vector<std::string> names;
    for (const fs::directory_entry& e : fs::directory_iterator(path_))
        names.push_back(e.path().filename().string());
    return names;
}
