// A level made in the editor from nothing with the keys alone: sized, painted, furnished with a
// ring, an exit and a spider, test-played to a win and saved; the simulator then wins it with
// the proof the win left beside it.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "tests/host/GameProcess.h"
#include "tests/support/ReferenceImage.h"
#include "tests/support/RunCommand.h"
#include "tests/support/TestFolder.h"

namespace Tavrino {
namespace {

namespace fs = std::filesystem;

/// From the start of a new 32 × 18 level: its top row off, open to the sky, a wall above the way, a
/// ring and the exit on the floor to the right of the start, a spider under the ceiling.
const char* const MAKING =
    "G G UP  B 1 UP UP UP UP UP UP RIGHT RIGHT RIGHT RIGHT RIGHT ENTER  "
    "O 1 DOWN DOWN DOWN DOWN DOWN LEFT LEFT LEFT ENTER  0 RIGHT RIGHT RIGHT RIGHT ENTER  "
    "K UP UP UP UP UP UP UP UP UP UP UP UP UP RIGHT RIGHT RIGHT RIGHT RIGHT ENTER";

struct Script {
    std::string text;
    int madeAt = 0;  ///< the frame by which the level is made
};

/// Each key of `keys` pressed and released over two frames; then, when `playing`, Tab plays
/// the level, Right is held to the exit, Tab comes back and F saves.
Script scriptOf(const std::string& keys, bool playing) {
    std::istringstream words(keys);
    std::string text;
    int frame = 3;
    for (std::string key; words >> key; frame += 2) {
        text += std::to_string(frame) + " press " + key + "\n" + std::to_string(frame + 1) + " release " + key + "\n";
    }
    Script script{"", frame + 2};
    if (playing) {
        const int start = script.madeAt + 2;
        const auto at = [&](int offset, const char* event) { text += std::to_string(start + offset) + " " + event + "\n"; };
        at(0, "press TAB");
        at(1, "release TAB");
        at(30, "press RIGHT");
        at(330, "release RIGHT");
        at(350, "press TAB");
        at(351, "release TAB");
        at(355, "press F");
        at(356, "release F");
    }
    script.text = text;
    return script;
}

TEST(EditorJourney, MakesALevelWithTheKeysWinsItAndTheSimulatorWinsItsProof) {
    testing::TestFolder folder;
    const Script script = scriptOf(MAKING, true);
    const fs::path input = folder / "making.txt";
    std::ofstream(input) << script.text;
    const fs::path level = folder / "mine.json";
    const std::string shot = testing::temporaryImagePath("editor-960x540.png");
    ASSERT_EQ(testing::runGame("--headless --lang en --window 960x540 --edit '" + level.string() + "' --input '" +
                               input.string() + "' --frames 600 --screenshot " + std::to_string(script.madeAt) + ":" + shot),
              0);
    testing::expectMatchesReference(shot, "editor-960x540.png");
    ASSERT_TRUE(fs::exists(level));
    EXPECT_FALSE(fs::exists(level.string() + ".autosave")) << "saved: no autosave is left";
    const fs::path proof = folder / "mine.proof";
    ASSERT_TRUE(fs::exists(proof));

    const testing::CommandOutput played = testing::runCommand(
        "SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy '" TAVRINO_BUILD_DIR "/bin/tavrino-sim' '" + level.string() +
        "' --replay '" + proof.string() + "'");
    EXPECT_EQ(played.exitCode, 0) << played.text;
    EXPECT_NE(played.text.find("\"finished\":true,\"passed\":true"), std::string::npos) << played.text;
}

TEST(EditorJourney, LooksTheSameOnALargeWindow) {
    testing::TestFolder folder;
    const Script script = scriptOf(MAKING, false);
    const fs::path input = folder / "making.txt";
    std::ofstream(input) << script.text;
    const std::string shot = testing::temporaryImagePath("editor-1920x1080.png");
    const std::string frame = std::to_string(script.madeAt);
    ASSERT_EQ(testing::runGame("--headless --lang en --window 1920x1080 --edit '" + (folder / "mine.json").string() +
                               "' --input '" + input.string() + "' --frames " + frame + " --screenshot " + frame + ":" + shot),
              0);
    testing::expectMatchesReference(shot, "editor-1920x1080.png");
}

TEST(EditorJourney, RefusesAFileItCannotEditWithOneLine) {
    testing::TestFolder folder;
    std::ofstream(folder / "notes.json") << "{\"size\": 3}";
    struct Case {
        std::string file;
        std::string line;
    };
    const Case cases[] = {
        {(folder / "no-folder" / "mine.json").string(),
         "tavrino: " + (folder / "no-folder" / "mine.json").string() + ": there is no folder " +
             (folder / "no-folder").string() + " to make it in\n"},
        {(folder / "notes.json").string(), "tavrino: " + (folder / "notes.json").string() + ": \"size\" is not an object\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        const testing::CommandOutput output = testing::runGameForOutput("--headless --edit '" + c.file + "' --frames 2");
        EXPECT_EQ(output.exitCode, 1);
        EXPECT_EQ(output.text, c.line);
    }
}

}  // namespace
}  // namespace Tavrino
