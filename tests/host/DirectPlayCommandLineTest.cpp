/*
 * Checks how a list of arguments becomes options for playing one level, without starting a game.
 * One table holds accepted lists with the values they must give, the other refused lists with
 * their exact message, and the help text is held to the same options.
 */
#include <gtest/gtest.h>

#include "host/CommandLine.h"

namespace Tavrino {
namespace {

TEST(DirectPlayCommandLine, TellsALevelIdFromALevelFile) {
    struct Case {
        std::vector<std::string> arguments;
        std::optional<int> levelId;
        const char* levelFile;
        // Stays 1 when no --id is given, also where no level file is named and the number has no
        // use.
        int catalogueId;
        const char* replay;
    };
    // The value of --level decides its meaning: 12 is an id, while 12a is taken as a file name. A
    // later --level replaces the earlier one altogether, so 3 followed by x.json leaves no id
    // behind. The order of --level and --id does not matter.
    const Case cases[] = {
        {{}, std::nullopt, "", 1, ""},
        {{"--gallery"}, std::nullopt, "", 1, ""},
        {{"--level", "12"}, 12, "", 1, ""},
        {{"--level=0"}, 0, "", 1, ""},
        {{"--level", "levels/12.json"}, std::nullopt, "levels/12.json", 1, ""},
        {{"--level", "12a"}, std::nullopt, "12a", 1, ""},
        {{"--level", "mine.json", "--id", "7"}, std::nullopt, "mine.json", 7, ""},
        {{"--id", "7", "--level", "mine.json"}, std::nullopt, "mine.json", 7, ""},
        {{"--level", "3", "--level", "x.json"}, std::nullopt, "x.json", 1, ""},
        {{"--headless", "--level", "3", "--replay", "3.replay"}, 3, "", 1, "3.replay"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.arguments));
        auto options = parseCommandLine(c.arguments);
        ASSERT_TRUE(options) << options.error();
        EXPECT_EQ(options->levelId, c.levelId);
        EXPECT_EQ(options->levelFile, c.levelFile);
        EXPECT_EQ(options->catalogueId, c.catalogueId);
        EXPECT_EQ(options->replayPath, c.replay);
        // The first character of an empty C string is zero, so this expects direct play exactly
        // when an id or a file is given. Level 0 counts, since the optional is asked whether it
        // has a value.
        EXPECT_EQ(options->isDirectPlay(), c.levelId.has_value() || *c.levelFile);
    }
}

TEST(DirectPlayCommandLine, RejectsBadCombinationsWithOneLine) {
    struct Case {
        std::vector<std::string> arguments;
        const char* error;
    };
    // Numbers that cannot be an id, such as -1 or 99999999999, which is too large for a 32-bit
    // int, are refused and not tried as file names. An --id beside a level id is refused just like
    // an --id alone.
    const Case cases[] = {
        {{"--level"}, "option --level needs a value (see --help)"},
        {{"--level="}, "bad value '' for --level (see --help)"},
        {{"--level", "99999999999"}, "bad value '99999999999' for --level: not a level id (see --help)"},
        {{"--level", "-1"}, "bad value '-1' for --level: not a level id (see --help)"},
        {{"--level", "a.json", "--id", "0"}, "bad value '0' for --id (see --help)"},
        {{"--level", "a.json", "--id", "-3"}, "bad value '-3' for --id (see --help)"},
        {{"--id", "4"}, "option --id needs --level FILE (see --help)"},
        {{"--level", "4", "--id", "4"}, "option --id needs --level FILE (see --help)"},
        {{"--gallery", "--replay", "a.replay"}, "options --replay and --gallery cannot be used together (see --help)"},
        {{"--gallery", "--level", "2"}, "options --gallery and --level cannot be used together (see --help)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.arguments));
        auto options = parseCommandLine(c.arguments);
        EXPECT_FALSE(options);
        EXPECT_EQ(options.error(), c.error);
        EXPECT_EQ(options.error().find('\n'), std::string::npos);
    }
}

TEST(DirectPlayCommandLine, IsListedInTheHelp) {
    const std::string help = commandLineHelp();
    // The two forms of --level are looked for separately, because the help has to tell a player
    // that both exist.
    for (const char* option : {"--level ID", "--level FILE", "--id N", "--replay FILE", "--gallery"}) {
        EXPECT_NE(help.find(option), std::string::npos) << option;
    }
}

}  // namespace
}  // namespace Tavrino
