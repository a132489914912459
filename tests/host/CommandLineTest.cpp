#include "host/CommandLine.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

namespace Tavrino {
namespace {

TEST(CommandLine, ReadsEveryOption) {
    std::string error;
    auto options = parseCommandLine({"--headless", "--frames", "120", "--fps=30", "--screenshot", "10:/tmp/a.png",
                                     "--screenshot", "20:b:c.png", "--input", "moves.txt", "--window", "1080x1920",
                                     "--fullscreen", "--data-dir", "save", "--assets", "art", "--lang", "RU", "--verbose"},
                                    error);
    ASSERT_TRUE(options) << error;
    EXPECT_TRUE(options->run.headless);
    EXPECT_EQ(options->run.frames, 120u);
    EXPECT_EQ(options->run.fps, 30);
    ASSERT_EQ(options->run.screenshots.size(), 2u);
    EXPECT_EQ(options->run.screenshots[0].frame, 10u);
    EXPECT_EQ(options->run.screenshots[0].path, "/tmp/a.png");
    EXPECT_EQ(options->run.screenshots[1].path, "b:c.png") << "only the first colon separates the frame";
    EXPECT_EQ(options->inputScriptPath, "moves.txt");
    EXPECT_EQ(options->run.windowWidth, 1080);
    EXPECT_EQ(options->run.windowHeight, 1920);
    EXPECT_TRUE(options->run.fullscreen);
    EXPECT_EQ(options->dataDir, "save");
    EXPECT_EQ(options->assetDir, "art");
    EXPECT_EQ(options->language, "ru");
    EXPECT_TRUE(options->verbose);
}

TEST(CommandLine, OpensAGameScreenOnItsOwnWithScreen) {
    std::string error;
    auto options = parseCommandLine({"--screen", "achievements", "--money", "12"}, error);
    ASSERT_TRUE(options) << error;
    EXPECT_TRUE(options->gallery);
    EXPECT_EQ(options->galleryScreen, "achievements");
    EXPECT_EQ(options->scratchMoney, 12);
    EXPECT_FALSE(options->isDirectPlay());
    options = parseCommandLine({"--gallery"}, error);
    ASSERT_TRUE(options);
    EXPECT_EQ(options->galleryScreen, "") << "the engine's gallery";
    EXPECT_EQ(options->scratchMoney, 30000);
}

TEST(CommandLine, DefaultsToAWindowOf960By540) {
    std::string error;
    auto options = parseCommandLine({}, error);
    ASSERT_TRUE(options);
    EXPECT_FALSE(options->run.headless);
    EXPECT_FALSE(options->run.frames);
    EXPECT_EQ(options->run.windowWidth, 960);
    EXPECT_EQ(options->run.windowHeight, 540);
    EXPECT_EQ(options->run.fps, 60);
}

TEST(CommandLine, RejectsBadArgumentsWithOneLine) {
    struct Case {
        std::vector<std::string> arguments;
        const char* error;
    };
    const Case cases[] = {
        {{"--jump"}, "unknown option '--jump' (see --help)"},
        {{"level.json"}, "unknown option 'level.json' (see --help)"},
        {{"--frames"}, "option --frames needs a value (see --help)"},
        {{"--frames", "-5"}, "bad value '-5' for --frames (see --help)"},
        {{"--frames", "0"}, "bad value '0' for --frames (see --help)"},
        {{"--frames", "12x"}, "bad value '12x' for --frames (see --help)"},
        {{"--fps=0"}, "bad value '0' for --fps (see --help)"},
        {{"--window", "960"}, "bad value '960' for --window (see --help)"},
        {{"--window", "0x540"}, "bad value '0x540' for --window (see --help)"},
        {{"--window", "639x360"}, "bad value '639x360' for --window (see --help)"},
        {{"--window", "640x359"}, "bad value '640x359' for --window (see --help)"},
        {{"--screenshot", "shot.png"}, "bad value 'shot.png' for --screenshot (see --help)"},
        {{"--screenshot", "10:"}, "bad value '10:' for --screenshot (see --help)"},
        {{"--lang", "eng"}, "bad value 'eng' for --lang (see --help)"},
        {{"--lang", "r1"}, "bad value 'r1' for --lang (see --help)"},
        {{"--input="}, "bad value '' for --input (see --help)"},
        {{"--screen", "shop"}, "bad value 'shop' for --screen (see --help)"},
        {{"--money", "-1"}, "bad value '-1' for --money (see --help)"},
        {{"--screen", "store", "--level", "2"}, "options --gallery and --level cannot be used together (see --help)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arguments.front());
        std::string error;
        EXPECT_FALSE(parseCommandLine(c.arguments, error));
        EXPECT_EQ(error, c.error);
        EXPECT_EQ(error.find('\n'), std::string::npos);
    }
}

TEST(CommandLine, HelpAndReadmeListTheSameKeysForPlayScreensAndControllers) {
    const std::string help = commandLineHelp();
    const std::size_t keys = help.find("keys in play:");
    ASSERT_NE(keys, std::string::npos);
    for (const char* key : {"Space", "Q", "Esc", "Enter", "F11", "Alt+Enter", "keys on screens", "game controller:"}) {
        EXPECT_NE(help.find(key, keys), std::string::npos) << key;
    }
    std::ifstream file(std::string(TAVRINO_FIXTURE_DIR) + "/../../README.md");
    ASSERT_TRUE(file) << "README.md beside the sources";
    const std::string readme((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    std::istringstream lines(help.substr(keys));
    for (std::string line; std::getline(lines, line);) EXPECT_NE(readme.find(line + "\n"), std::string::npos) << line;
}

}  // namespace
}  // namespace Tavrino
