// The floors of the game: each folder includes only from its own floor and the floors below.
// A card's road runs from the rules up to the engine, never back down as a call upward.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// The floors, lowest first; folders on one floor may include each other.
const std::map<std::string, int> FloorOf = {
    {"resources", 0}, {"platform", 1}, {"rules", 2}, {"ai", 2},  {"motion", 3},
    {"scene", 4},     {"engine", 5},   {"shell", 6}, {"app", 7},
};

// The folder of `#include "folder/..."`, or "" for any other line.
std::string IncludedFolder(const std::string& line) {
    std::size_t i = line.find_first_not_of(" \t");
    if (i == std::string::npos || line[i] != '#') return "";
    i = line.find_first_not_of(" \t", i + 1);
    if (i == std::string::npos || line.compare(i, 7, "include") != 0) return "";
    i = line.find_first_not_of(" \t", i + 7);
    if (i == std::string::npos || line[i] != '"') return "";
    const std::size_t slash = line.find('/', i + 1);
    const std::size_t close = line.find('"', i + 1);
    if (slash == std::string::npos || close == std::string::npos || slash > close) return "";
    return line.substr(i + 1, slash - i - 1);
}

} // namespace

TEST(FloorLayering, NoFileIncludesFromAFloorAboveItsOwn) {
    const fs::path root = HEARTS_SOURCE_DIR;
    std::vector<std::string> offenders;
    int looked = 0;
    for (const auto& [folder, floor] : FloorOf) {
        ASSERT_TRUE(fs::is_directory(root / folder)) << folder;
        for (const auto& entry : fs::recursive_directory_iterator(root / folder)) {
            const std::string ext = entry.path().extension().string();
            if (ext != ".h" && ext != ".cpp") continue;
            ++looked;
            std::ifstream in(entry.path());
            for (std::string line; std::getline(in, line);) {
                const auto included = FloorOf.find(IncludedFolder(line));
                if (included != FloorOf.end() && included->second > floor)
                    offenders.push_back(fs::relative(entry.path(), root).string() + ": " + line);
            }
        }
    }
    EXPECT_GT(looked, 0);
    EXPECT_EQ(offenders, std::vector<std::string>{});
}

// The rules know nothing of pictures, devices or SDL: they build and run without a screen.
TEST(FloorLayering, TheRulesIncludeNothingButTheRules) {
    const fs::path root = HEARTS_SOURCE_DIR;
    std::vector<std::string> offenders;
    for (const char* folder : {"rules", "ai"})
        for (const auto& entry : fs::recursive_directory_iterator(root / folder)) {
            std::ifstream in(entry.path());
            for (std::string line; std::getline(in, line);) {
                const std::string included = IncludedFolder(line);
                if (!included.empty() && included != "rules" && included != "ai" &&
                    included != "generated")
                    offenders.push_back(fs::relative(entry.path(), root).string() + ": " + line);
                if (line.find("<SDL") != std::string::npos)
                    offenders.push_back(fs::relative(entry.path(), root).string() + ": " + line);
            }
        }
    EXPECT_EQ(offenders, std::vector<std::string>{});
}

namespace {

// The header `#include "platform/..."` names, or "" for any other line.
std::string IncludedPlatformHeader(const std::string& line) {
    if (IncludedFolder(line) != "platform") return "";
    const std::size_t open = line.find('"');
    return line.substr(open + 10, line.find('"', open + 1) - open - 10);
}

// Every .h and .cpp under `folder` of the source tree.
std::vector<fs::path> SourcesUnder(const std::string& folder) {
    std::vector<fs::path> files;
    const fs::path root = HEARTS_SOURCE_DIR;
    if (!fs::is_directory(root / folder)) return files;
    for (const auto& entry : fs::recursive_directory_iterator(root / folder)) {
        const std::string ext = entry.path().extension().string();
        if (ext == ".h" || ext == ".cpp") files.push_back(entry.path());
    }
    return files;
}

} // namespace

// The platform shows the floors above one face, the headers at its top; its rooms (the window,
// input, surfaces, the sharp presenter, sound, time) are its own. The benchmarks, the fuzzers
// and the tests look into the rooms on purpose: they measure and try the pieces themselves.
TEST(FloorLayering, AboveThePlatformOnlyItsFaceIsIncluded) {
    const fs::path root = HEARTS_SOURCE_DIR;
    std::vector<std::string> offenders;
    for (const auto& [folder, floor] : FloorOf) {
        if (folder == "platform") continue;
        for (const fs::path& file : SourcesUnder(folder)) {
            std::ifstream in(file);
            for (std::string line; std::getline(in, line);) {
                const std::string header = IncludedPlatformHeader(line);
                if (header.find('/') != std::string::npos)
                    offenders.push_back(fs::relative(file, root).string() + ": " + line);
                else if (!header.empty() && !fs::exists(root / "platform" / header))
                    offenders.push_back(fs::relative(file, root).string() + ": " + line +
                                        " (no such public header)");
            }
        }
    }
    EXPECT_EQ(offenders, std::vector<std::string>{});
}

// The face speaks in the game's own types: no SDL type appears in a public header outside its
// comments, not even declared ahead.
TEST(FloorLayering, ThePlatformsFaceShowsNoSdlType) {
    const fs::path root = HEARTS_SOURCE_DIR;
    std::vector<std::string> offenders;
    int headers = 0;
    for (const auto& entry : fs::directory_iterator(root / "platform")) {
        if (entry.path().extension() != ".h") continue;
        ++headers;
        std::ifstream in(entry.path());
        for (std::string line; std::getline(in, line);) {
            const std::string code = line.substr(0, line.find("//"));
            if (code.find("SDL_") != std::string::npos || code.find("Uint32") != std::string::npos)
                offenders.push_back(fs::relative(entry.path(), root).string() + ": " + line);
        }
    }
    EXPECT_GT(headers, 0);
    EXPECT_EQ(offenders, std::vector<std::string>{});
}
