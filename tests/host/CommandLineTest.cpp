/*
 * Feeds argument lists to parseCommandLine, which yields either filled options or a one-line
 * error, and checks both outcomes, mostly from tables of cases. The help text is treated as data
 * too: its option list, column layout, setting names and key section are parsed and compared with
 * the case table, the settings and the README. A new option therefore needs its parsing, its help
 * line, a case in the table and a new count in the layout test to change together.
 */
#include "host/CommandLine.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "services/Settings.h"

namespace Tavrino {
namespace {

TEST(CommandLine, ReadsEveryOption) {
    // Mixes the two spellings, as in --frames 120 and --fps=30, and gives --screenshot twice
    // because its values add up in a list instead of replacing each other. The language is given
    // in capitals to show that it is stored in lower case.
    auto options = parseCommandLine({"--headless", "--frames", "120", "--fps=30", "--screenshot", "10:/tmp/a.png",
                                     "--screenshot", "20:b:c.png", "--input", "moves.txt", "--window", "1080x1920",
                                     "--fullscreen", "--data-dir", "save", "--assets", "art", "--lang", "RU", "--verbose"});
    // An ASSERT and not an EXPECT, because the lines below read through options, which holds no
    // settings after a failed parse.
    ASSERT_TRUE(options) << options.error();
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

// Parses each option alone, with companions only where it would be refused without them, so a
// value landing in the wrong field can't be hidden by another option.
TEST(CommandLine, ReadsEachOptionOfTheHelpIntoItsOwnSettingInBothSpellings) {
    using Options = CommandLineOptions;
    struct Case {
        const char* name;
        const char* value;  ///< null for a flag
        // A plain function pointer, so the lambdas in the table can't capture anything and have to
        // judge by the options alone.
        bool (*isSet)(const Options&);
    };
    // The values differ from the defaults on purpose: 25 against 60 frames per second, 800x600
    // against 960x540, 5 against 30000 for the money. A case using a default would fail the check
    // made on untouched options. Since --level takes a number or a file name, its case also
    // requires levelFile to stay empty.
    const Case cases[] = {
        {"--help", nullptr, [](const Options& o) { return o.help; }},
        {"--window", "800x600", [](const Options& o) { return o.run.windowWidth == 800 && o.run.windowHeight == 600; }},
        {"--fullscreen", nullptr, [](const Options& o) { return o.run.fullscreen; }},
        {"--assets", "art", [](const Options& o) { return o.assetDir == "art"; }},
        {"--data-dir", "save", [](const Options& o) { return o.dataDir == "save"; }},
        {"--lang", "De", [](const Options& o) { return o.language == "de"; }},
        {"--verbose", nullptr, [](const Options& o) { return o.verbose; }},
        {"--renderer", "software",
         [](const Options& o) { return o.run.renderer == engine::RendererChoice::Preference::SOFTWARE; }},
        {"--set", "sound.music-volume=40",
         [](const Options& o) {
             return o.settings == std::vector<std::pair<std::string, std::string>>{{"sound.music-volume", "40"}};
         }},
        {"--sync-dir", "usb", [](const Options& o) { return o.host.syncDir == "usb"; }},
        {"--headless", nullptr, [](const Options& o) { return o.run.headless; }},
        {"--frames", "7", [](const Options& o) { return o.run.frames == 7u; }},
        {"--fps", "25", [](const Options& o) { return o.run.fps == 25; }},
        {"--screenshot", "3:a.png",
         [](const Options& o) {
             return o.run.screenshots.size() == 1 && o.run.screenshots[0].frame == 3u && o.run.screenshots[0].path == "a.png";
         }},
        {"--input", "moves.txt", [](const Options& o) { return o.inputScriptPath == "moves.txt"; }},
        {"--host-video", "error", [](const Options& o) { return o.host.video == VideoAnswer::ERROR; }},
        {"--host-sync", "restore", [](const Options& o) { return o.host.sync == SyncAnswer::RESTORE; }},
        {"--level", "4", [](const Options& o) { return o.levelId == 4 && o.levelFile.empty(); }},
        {"--id", "3", [](const Options& o) { return o.catalogueId == 3; }},
        {"--replay", "win.replay", [](const Options& o) { return o.replayPath == "win.replay"; }},
        {"--edit", "mine.json", [](const Options& o) { return o.editFile == "mine.json" && o.isEditing(); }},
        {"--gallery", nullptr, [](const Options& o) { return o.gallery && o.galleryScreen.empty(); }},
        {"--open", "credits", [](const Options& o) { return o.galleryWindow == "credits"; }},
        {"--screen", "store", [](const Options& o) { return o.gallery && o.galleryScreen == "store"; }},
        {"--money", "5", [](const Options& o) { return o.scratchMoney == 5; }},
    };
    // What some options need beside them, and nothing that sets what the cases check.
    const std::map<std::string, std::vector<std::string>> companions = {
        {"--id", {"--level", "mine.json"}}, {"--open", {"--gallery"}}};

    // Collects the names that have a case, to be compared at the end with those found in the help.
    // Being a set, it is indifferent to the order of the table.
    std::set<std::string> tested;
    for (const Case& c : cases) {
        tested.insert(c.name);
        std::vector<std::vector<std::string>> spellings = {{c.name}};
        // A flag has one spelling, since --verbose=yes is an error. An option with a value gets
        // two: --fps 25 as two arguments and --fps=25 as one.
        if (c.value) spellings = {{c.name, c.value}, {std::string(c.name) + "=" + c.value}};
        // Taken by value because the companions are appended to it below.
        for (std::vector<std::string> arguments : spellings) {
            SCOPED_TRACE(::testing::PrintToString(arguments));
            const auto needs = companions.find(c.name);
            // For --id this turns "--id 3" into "--id 3 --level mine.json".
            if (needs != companions.end()) arguments.insert(arguments.end(), needs->second.begin(), needs->second.end());
            // Guards the case itself: a predicate already true for default options would pass even
            // if the parser ignored the option.
            EXPECT_FALSE(c.isSet(CommandLineOptions())) << "set without the option";
            auto options = parseCommandLine(arguments);
            ASSERT_TRUE(options) << options.error();
            EXPECT_TRUE(c.isSet(*options));
        }
    }
    std::set<std::string> listed;
    std::istringstream help(commandLineHelp());
    for (std::string line; std::getline(help, line);) {
        // Cuts the option's name out of its help line: in "  --fps N" the name starts at 2 and the
        // next space is at 7, so 5 characters are taken. Where no space follows, the length is
        // huge and substr stops at the end of the line. Setting lines are indented as well but
        // have no dashes, so they are passed over.
        if (line.rfind("  --", 0) == 0) listed.insert(line.substr(2, line.find(' ', 2) - 2));
    }
    EXPECT_EQ(tested, listed) << "every option of the help has a case";
}

TEST(CommandLine, LinesUpTheHelpOfEveryOptionInOneColumn) {
    std::istringstream help(commandLineHelp());
    int options = 0;
    // Stops at the first line that begins with "Without"; the help from there on is not held to
    // these columns.
    for (std::string line; std::getline(help, line) && line.rfind("Without", 0) != 0;) {
        SCOPED_TRACE(line);
        if (line.rfind("  --", 0) == 0) {
            ++options;
            // Has to come before the two checks below, which read characters 21 to 23.
            ASSERT_GT(line.size(), 23u);
            // Two blanks at 21 and 22 and text from 23 leave an option and its value 19 characters
            // after the indent, from 2 to 20. A longer one breaks the column.
            EXPECT_EQ(line.substr(21, 2), "  ");
            EXPECT_NE(line[23], ' ');
        } else if (line.rfind("  ", 0) == 0) {
            EXPECT_EQ(line.find_first_not_of(' '), 23u) << "a continued line";
        }
    }
    // Counts lines, not names: the 25 options of the case table plus the second line for --level.
    // It also shows that the loop did not stop early.
    EXPECT_EQ(options, 26) << "every option, --level twice";
}

TEST(CommandLine, OpensAWindowOfTheGallery) {
    auto options = parseCommandLine({"--gallery", "--open", "preferences"});
    ASSERT_TRUE(options) << options.error();
    EXPECT_EQ(options->galleryWindow, "preferences");
}

TEST(CommandLine, OpensAGameScreenOnItsOwnWithScreen) {
    // --screen switches the gallery on by itself, so --gallery is not passed. That is also why the
    // error for --screen together with --level, further down, speaks of --gallery.
    auto options = parseCommandLine({"--screen", "achievements", "--money", "12"});
    ASSERT_TRUE(options) << options.error();
    EXPECT_TRUE(options->gallery);
    EXPECT_EQ(options->galleryScreen, "achievements");
    EXPECT_EQ(options->scratchMoney, 12);
    EXPECT_FALSE(options->isDirectPlay());
    options = parseCommandLine({"--gallery"});
    ASSERT_TRUE(options) << options.error();
    EXPECT_EQ(options->galleryScreen, "") << "the engine's gallery";
    EXPECT_EQ(options->scratchMoney, 30000);
}

TEST(CommandLine, DefaultsToAWindowOf960By540) {
    auto options = parseCommandLine({});
    ASSERT_TRUE(options) << options.error();
    EXPECT_FALSE(options->run.headless);
    // A given --frames 0 is refused, so a false value here can only mean that no frame limit was
    // set.
    EXPECT_FALSE(options->run.frames);
    EXPECT_EQ(options->run.windowWidth, 960);
    EXPECT_EQ(options->run.windowHeight, 540);
    EXPECT_EQ(options->run.fps, 60);
}

TEST(CommandLine, ReadsEachRendererByItsWord) {
    using Preference = engine::RendererChoice::Preference;
    // The check relies on the later of two --renderer options winning: software is read after
    // auto, and the other two words after software.
    const std::pair<const char*, Preference> cases[] = {
        {"auto", Preference::AUTO}, {"software", Preference::SOFTWARE}, {"accelerated", Preference::ACCELERATED}};
    for (const auto& [word, preference] : cases) {
        SCOPED_TRACE(word);
        // Set over another word, so that a word left unread shows.
        auto options = parseCommandLine({"--renderer", preference == Preference::SOFTWARE ? "auto" : "software",
                                         "--renderer", word});
        ASSERT_TRUE(options) << options.error();
        EXPECT_EQ(options->run.renderer, preference);
    }
}

TEST(CommandLine, RejectsBadArgumentsWithOneLine) {
    struct Case {
        // The complete argument list; the error beside it is the complete message, compared letter
        // for letter, so rewording one in the parser means changing it here as well.
        std::vector<std::string> arguments;
        const char* error;
    };
    // The window cases go wrong on one side at a time: 8193x540 by its width, 960x8193 by its
    // height. A limit applied to only one side would therefore show. For --set the message also
    // carries a reason, placed between the option's name and the pointer to the help.
    const Case cases[] = {
        {{"--jump"}, "unknown option '--jump' (see --help)"},
        {{"--verbose=yes"}, "unknown option '--verbose=yes' (see --help)"},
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
        {{"--window", "8193x540"}, "bad value '8193x540' for --window (see --help)"},
        {{"--window", "960x8193"}, "bad value '960x8193' for --window (see --help)"},
        {{"--screenshot", "shot.png"}, "bad value 'shot.png' for --screenshot (see --help)"},
        {{"--screenshot", "10:"}, "bad value '10:' for --screenshot (see --help)"},
        {{"--renderer", "opengl"}, "bad value 'opengl' for --renderer (see --help)"},
        {{"--renderer="}, "bad value '' for --renderer (see --help)"},
        {{"--lang", "eng"}, "bad value 'eng' for --lang (see --help)"},
        {{"--lang", "r1"}, "bad value 'r1' for --lang (see --help)"},
        {{"--input="}, "bad value '' for --input (see --help)"},
        {{"--set", "sound.volume=50"}, "bad value 'sound.volume=50' for --set: unknown setting 'sound.volume' (see --help)"},
        {{"--set", "sound.music-volume"}, "bad value 'sound.music-volume' for --set: not NAME=VALUE (see --help)"},
        {{"--set", "sound.music-volume=110"},
         "bad value 'sound.music-volume=110' for --set: sound.music-volume must be 0 to 100 in steps of 10 (see --help)"},
        {{"--set", "sound.effects-volume=55"},
         "bad value 'sound.effects-volume=55' for --set: sound.effects-volume must be 0 to 100 in steps of 10 (see "
         "--help)"},
        {{"--set=display.language=it"},
         "bad value 'display.language=it' for --set: display.language must be one of en|ru|de|fr|es (see --help)"},
        {{"--gallery", "--open", "store"}, "bad value 'store' for --open (see --help)"},
        {{"--open", "credits"}, "option --open needs --gallery (see --help)"},
        {{"--screen", "shop"}, "bad value 'shop' for --screen (see --help)"},
        {{"--money", "-1"}, "bad value '-1' for --money (see --help)"},
        {{"--screen", "store", "--level", "2"}, "options --gallery and --level cannot be used together (see --help)"},
        {{"--edit="}, "bad value '' for --edit (see --help)"},
        {{"--edit", "a.json", "--level", "2"}, "option --edit cannot be used with --level or --gallery (see --help)"},
        {{"--edit", "a.json", "--replay", "a.proof"}, "options --edit and --replay cannot be used together (see --help)"},
    };
    for (const Case& c : cases) {
        // Names only the first argument, which several cases share; the expected message in the
        // failure output tells them apart.
        SCOPED_TRACE(c.arguments.front());
        auto options = parseCommandLine(c.arguments);
        EXPECT_FALSE(options);
        EXPECT_EQ(options.error(), c.error);
        // Checks the one-line rule on its own, so that it still holds if an expected text in the
        // table is ever given a line break.
        EXPECT_EQ(options.error().find('\n'), std::string::npos);
    }
}

TEST(CommandLine, KeepsEverySetInOrderAndListsEverySettingInTheHelp) {
    auto options = parseCommandLine({"--set", "display.window=fullscreen", "--set=sound.music-volume=0",
                                     "--set", "sound.music-volume=070"});
    ASSERT_TRUE(options) << options.error();
    // Both values for the music volume remain, in the order given, instead of the later replacing
    // the earlier. The value is stored in its normal form, so 070 becomes 70.
    EXPECT_EQ(options->settings, (std::vector<std::pair<std::string, std::string>>{
                                     {"display.window", "fullscreen"},
                                     {"sound.music-volume", "0"},
                                     {"sound.music-volume", "70"}}));
    const std::string help = commandLineHelp();
    for (const Setting& setting : Settings::getAll()) {
        SCOPED_TRACE(setting.name);
        // The line break ties the match to the start of a help line, and the space after the name
        // keeps a setting from matching a longer name that begins the same way.
        const std::size_t line = help.find("\n  " + setting.name + " ");
        ASSERT_NE(line, std::string::npos);
        // Searching from the setting's own line keeps the same words higher up in the help from
        // counting.
        EXPECT_NE(help.find(setting.describeValues(), line), std::string::npos);
    }
}

TEST(CommandLine, HelpAndReadmeListTheSameKeysForPlayScreensAndControllers) {
    const std::string help = commandLineHelp();
    // Everything from this heading to the end of the help is compared with the README, so text
    // added below it has to be added there too.
    const std::size_t keys = help.find("keys in play");
    ASSERT_NE(keys, std::string::npos);
    for (const char* key : {"Space", "Q", "Esc", "Enter", "F11", "Alt+Enter", "keys on screens", "game controller:"}) {
        // Starting at the key section matters, as a word such as Enter or Q could also turn up
        // among the options above.
        EXPECT_NE(help.find(key, keys), std::string::npos) << key;
    }
    // The README is reached from the fixture folder, two levels up, so moving either one breaks
    // the path.
    std::ifstream file(std::string(TAVRINO_FIXTURE_DIR) + "/../../README.md");
    ASSERT_TRUE(file) << "README.md beside the sources";
    // The extra parentheses around the first iterator are needed; without them C++ reads the line
    // as the declaration of a function.
    const std::string readme((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    std::istringstream lines(help.substr(keys));
    // getline drops the line break and the search puts it back, so a README line that runs on past
    // the help's wording does not match. Text in front, such as an indent, is allowed, and an
    // empty line matches any line break.
    for (std::string line; std::getline(lines, line);) EXPECT_NE(readme.find(line + "\n"), std::string::npos) << line;
}

}  // namespace
}  // namespace Tavrino
