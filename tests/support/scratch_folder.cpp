/*
 * Makes the folder with mkdtemp, which writes the unique name into the pattern; a removal that
 * fails is ignored.
 */
#include "support/scratch_folder.h"

#include <stdexcept>
#include <stdlib.h>

ScratchFolder::ScratchFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "hearts-test-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
    path_ = pattern;
}

ScratchFolder::~ScratchFolder() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
}
