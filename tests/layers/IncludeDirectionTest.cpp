// The game's areas depend on each other one way only: each may include the areas below it and
// nothing above. This test reads every include of every area's sources and fails on one that
// runs against the direction, naming the file, the line and the included header.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

/// The areas from the most specific folder to the least, so that `shell/ui/` is not taken
/// for `shell/`. Headers outside every area (third-party, standard) are not checked.
const std::vector<std::string> AREAS = {
    "engine/core", "engine/platform", "engine", "simulation", "progress/screens", "progress", "services",
    "shell/ui",    "presentation",    "game_screen", "editor", "shell", "host",          "tools",
};

/// What each area may include besides itself. The engine's folders are told apart only for
/// the simulation, which takes the engine's core and platform alone: nothing that draws,
/// plays sound or keeps the player's data.
const std::map<std::string, std::set<std::string>> ALLOWED = {
    {"engine/core", {"engine/platform", "engine"}},
    {"engine/platform", {"engine/core", "engine"}},
    {"engine", {"engine/core", "engine/platform"}},
    {"simulation", {"engine/core", "engine/platform"}},
    {"progress", {"engine/core", "engine/platform", "engine", "simulation"}},
    {"services", {"engine/core", "engine/platform", "engine", "simulation", "progress"}},
    {"shell/ui", {"engine/core", "engine/platform", "engine", "simulation", "progress", "services"}},
    {"presentation", {"engine/core", "engine/platform", "engine", "simulation", "progress", "services", "shell/ui"}},
    {"progress/screens",
     {"engine/core", "engine/platform", "engine", "simulation", "progress", "services", "shell/ui", "presentation"}},
    {"game_screen",
     {"engine/core", "engine/platform", "engine", "simulation", "progress", "services", "shell/ui", "presentation",
      "progress/screens"}},
    {"editor",
     {"engine/core", "engine/platform", "engine", "simulation", "progress", "services", "shell/ui", "presentation",
      "progress/screens", "game_screen"}},
    {"shell",
     {"engine/core", "engine/platform", "engine", "simulation", "progress", "services", "shell/ui", "presentation",
      "progress/screens", "game_screen", "editor"}},
    {"host",
     {"engine/core", "engine/platform", "engine", "simulation", "progress", "services", "shell/ui", "presentation",
      "progress/screens", "game_screen", "editor", "shell"}},
};

/// The area a path from the repository's root belongs to, or "" for none.
std::string areaOf(const std::string& path) {
    for (const std::string& area : AREAS) {
        if (path.rfind(area + "/", 0) == 0) return area;
    }
    return "";
}

/// Whether a file of `from` may include a header of `to`.
bool allowed(const std::string& from, const std::string& to) {
    if (to.empty() || from == to) return true;
    auto found = ALLOWED.find(from);
    return found != ALLOWED.end() && found->second.count(to) > 0;
}

struct Include {
    std::string file;
    int line;
    std::string header;
};

/// Every quoted include of the game's sources (the tools are checked by what they link).
std::vector<Include> gameIncludes() {
    const fs::path root = TAVRINO_SOURCE_DIR;
    const std::regex include(R"(^\s*#\s*include\s*"([^"]+)\")");
    std::vector<Include> found;
    for (const char* top :
         {"engine", "simulation", "progress", "services", "shell", "presentation", "game_screen", "editor", "host"}) {
        for (const auto& entry : fs::recursive_directory_iterator(root / top)) {
            const std::string extension = entry.path().extension().string();
            if (!entry.is_regular_file() || (extension != ".h" && extension != ".cpp")) continue;
            std::ifstream in(entry.path());
            std::string text;
            for (int line = 1; std::getline(in, text); ++line) {
                std::smatch match;
                if (std::regex_search(text, match, include)) {
                    found.push_back({fs::relative(entry.path(), root).generic_string(), line, match[1]});
                }
            }
        }
    }
    return found;
}

TEST(IncludeDirection, EveryAreaIncludesOnlyTheAreasBelowIt) {
    const std::vector<Include> includes = gameIncludes();
    ASSERT_GT(includes.size(), 500u) << "the sources were not found under " << TAVRINO_SOURCE_DIR;
    std::string against;
    for (const Include& include : includes) {
        const std::string from = areaOf(include.file);
        const std::string to = areaOf(include.header);
        if (!allowed(from, to)) {
            against += include.file + ":" + std::to_string(include.line) + " (" + from + ") includes " +
                       include.header + " (" + to + ")\n";
        }
    }
    EXPECT_EQ(against, "") << "includes against the direction of the layers";
}

TEST(IncludeDirection, TellsTheAreasApartAndKnowsTheDirection) {
    struct Case {
        const char* file;
        const char* header;
        bool allowed;
    };
    const Case cases[] = {
        {"simulation/Spike.cpp", "presentation/SpikeDrawable.h", false},
        {"simulation/Spike.cpp", "engine/scene/Node.h", false},
        {"simulation/Spike.cpp", "engine/core/Geometry.h", true},
        {"presentation/ExitDrawable.h", "shell/ui/ScalableLabel.h", true},
        {"shell/ui/CommonButton.cpp", "shell/GameResources.h", false},
        {"shell/GameResources.cpp", "shell/ui/CommonButton.h", true},
        {"progress/Good.cpp", "progress/screens/StoreLayer.h", false},
        {"progress/screens/StoreLayer.cpp", "progress/Good.h", true},
        {"presentation/LevelLayer.cpp", "game_screen/GameStateLayer.h", false},
        {"progress/GameProcessManager.cpp", "services/AudioManager.h", false},
        {"services/AudioManager.cpp", "progress/UserDataHandler.h", true},
        {"host/DirectPlay.cpp", "tools/tavrino-sim/SimProgram.h", false},
        {"host/DirectPlay.cpp", "simulation/Replay.h", true},
        {"host/main.cpp", "rapidjson/document.h", true},
        {"editor/EditorLayer.cpp", "game_screen/GameGraphLayer.h", true},
        {"editor/EditorLayer.cpp", "shell/MainMenuLayer.h", false},
        {"game_screen/GameGraphLayer.cpp", "editor/EditorScene.h", false},
        {"shell/MainMenuLayer.cpp", "editor/EditorScene.h", true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(allowed(areaOf(c.file), areaOf(c.header)), c.allowed) << c.file << " -> " << c.header;
    }
}

}  // namespace
