// The floors of the game: each folder includes only from its own floor and the floors below.
// A card's road runs from the rules up to the engine, never back down as a call upward.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// The floors, lowest first; folders on one floor may include each other.
const std::map<std::string, int> FloorOf = {
    {"resources", 0}, {"platform", 1}, {"rules", 2}, {"ai", 2},  {"motion", 3},
    {"scene", 4},     {"engine", 5},   {"shell", 6}, {"app", 7},
};

// The name in `#include "..."`, or "" for any other line.
std::string IncludedName(const std::string& line) {
    std::size_t i = line.find_first_not_of(" \t");
    if (i == std::string::npos || line[i] != '#') return "";
    i = line.find_first_not_of(" \t", i + 1);
    if (i == std::string::npos || line.compare(i, 7, "include") != 0) return "";
    i = line.find_first_not_of(" \t", i + 7);
    if (i == std::string::npos || line[i] != '"') return "";
    const std::size_t close = line.find('"', i + 1);
    if (close == std::string::npos) return "";
    return line.substr(i + 1, close - i - 1);
}

// The folder of `#include "folder/..."`, or "" for any other line.
std::string IncludedFolder(const std::string& line) {
    const std::string name = IncludedName(line);
    const std::size_t slash = name.find('/');
    return slash == std::string::npos ? "" : name.substr(0, slash);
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

// A header and its source are one piece of the game: "engine/dealing" stands for dealing.h and
// dealing.cpp. A piece is named by the floor's folder and the file's name, however deep the
// file lies in its folder.
std::string PieceOf(const std::string& folder, const std::string& file) {
    return folder + "/" + fs::path(file).stem().string();
}

// Which piece includes which, over every file of the game's floors. An include without a folder
// names a piece of the includer's own folder; the build's own headers (generated/) are no piece.
using IncludeGraph = std::map<std::string, std::set<std::string>>;

IncludeGraph ReadIncludeGraph(const fs::path& root) {
    IncludeGraph graph;
    for (const auto& [folder, floor] : FloorOf)
        for (const auto& entry : fs::recursive_directory_iterator(root / folder)) {
            const std::string ext = entry.path().extension().string();
            if (ext != ".h" && ext != ".cpp") continue;
            const std::string piece = PieceOf(folder, entry.path().filename().string());
            std::set<std::string>& includes = graph[piece];
            std::ifstream in(entry.path());
            for (std::string line; std::getline(in, line);) {
                const std::string name = IncludedName(line);
                if (name.empty()) continue;
                const std::string into =
                    name.find('/') == std::string::npos ? folder : IncludedFolder(line);
                if (FloorOf.count(into) == 0) continue;
                const std::string included = PieceOf(into, name);
                if (included != piece) includes.insert(included);
            }
        }
    return graph;
}

// Every circle a depth-first walk meets, each written "a -> b -> a".
std::vector<std::string> CirclesOf(const IncludeGraph& graph) {
    enum class Mark { New, OnPath, Done };
    std::map<std::string, Mark> marks;
    std::vector<std::string> path;
    std::vector<std::string> circles;
    const auto walk = [&](const auto& self, const std::string& piece) -> void {
        marks[piece] = Mark::OnPath;
        path.push_back(piece);
        if (const auto found = graph.find(piece); found != graph.end())
            for (const std::string& next : found->second) {
                if (marks[next] == Mark::OnPath) {
                    std::string circle;
                    for (auto i = std::find(path.begin(), path.end(), next); i != path.end(); ++i)
                        circle += *i + " -> ";
                    circles.push_back(circle + next);
                } else if (marks[next] == Mark::New) {
                    self(self, next);
                }
            }
        path.pop_back();
        marks[piece] = Mark::Done;
    };
    for (const auto& [piece, includes] : graph)
        if (marks[piece] == Mark::New) walk(walk, piece);
    return circles;
}

std::string FolderOfPiece(const std::string& piece) {
    return piece.substr(0, piece.find('/'));
}

// Down the floors, and on the rules' floor from the computer players to the rules, never back.
bool IncludesUpward(const std::string& from, const std::string& to) {
    const std::string fromFolder = FolderOfPiece(from);
    const std::string toFolder = FolderOfPiece(to);
    if (fromFolder == "rules" && toFolder == "ai") return true;
    return FloorOf.at(toFolder) > FloorOf.at(fromFolder);
}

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

// No piece of the game reaches back to one that reaches it, within a floor as between floors: a
// step below answers with what happened, and the piece above acts on it.
TEST(FloorLayering, NoPieceIncludesItselfThroughOthers) {
    const IncludeGraph graph = ReadIncludeGraph(HEARTS_SOURCE_DIR);
    ASSERT_TRUE(graph.count("engine/phase_machine") == 1 && graph.count("rules/game_state") == 1);
    EXPECT_EQ(CirclesOf(graph), std::vector<std::string>{});

    std::vector<std::string> upward;
    for (const auto& [piece, includes] : graph)
        for (const std::string& included : includes)
            if (IncludesUpward(piece, included)) upward.push_back(piece + " -> " + included);
    EXPECT_EQ(upward, std::vector<std::string>{});
}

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
