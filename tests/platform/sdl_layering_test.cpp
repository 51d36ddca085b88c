// SDL stays behind the platform layer: only its .cpp files include SDL's headers, so the game
// above it speaks in our own types.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {
// `#include <SDL...>` or `#include "SDL..."`, spaces allowed where the preprocessor allows them.
bool IncludesSdl(const std::string& line) {
    size_t i = line.find_first_not_of(" \t");
    if (i == std::string::npos || line[i] != '#') return false;
    i = line.find_first_not_of(" \t", i + 1);
    if (i == std::string::npos || line.compare(i, 7, "include") != 0) return false;
    i = line.find_first_not_of(" \t", i + 7);
    return i != std::string::npos && (line[i] == '<' || line[i] == '"') &&
           line.compare(i + 1, 3, "SDL") == 0;
}
} // namespace

TEST(SdlLayering, OnlyThePlatformSourcesIncludeSdl) {
    const fs::path root = HEARTS_SOURCE_DIR;
    std::vector<std::string> offenders;
    int looked = 0;
    for (const char* folder :
         {"engine", "ai", "rules", "motion", "scene", "resources", "shell", "platform"}) {
        if (!fs::exists(root / folder)) continue;
        for (const auto& entry : fs::recursive_directory_iterator(root / folder)) {
            const fs::path& p = entry.path();
            const std::string ext = p.extension().string();
            if (ext != ".h" && ext != ".cpp") continue;
            if (std::string(folder) == "platform" && ext == ".cpp") continue;
            ++looked;
            std::ifstream in(p);
            for (std::string line; std::getline(in, line);)
                if (IncludesSdl(line)) offenders.push_back(p.string());
        }
    }
    EXPECT_GT(looked, 0);
    EXPECT_EQ(offenders, std::vector<std::string>{});
}
