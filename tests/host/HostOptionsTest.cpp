/*
 * Checks the command-line options that fix the desktop host's answers about video and sync. Most
 * tests call the parser directly and compare the parsed values or the exact error line; the last
 * one starts the real game and looks at its exit code.
 */
#include <gtest/gtest.h>

#include "host/CommandLine.h"
#include "tests/host/GameProcess.h"
#include "tests/support/TestFolder.h"

namespace Tavrino {
namespace {

TEST(HostOptions, FixTheDesktopHostsAnswers) {
    struct Case {
        std::vector<std::string> arguments;
        std::optional<VideoAnswer> video;
        std::optional<SyncAnswer> sync;
        std::string syncDir;
    };
    // An option that is not given stays nullopt, or an empty string for the folder, so it can be
    // told from a chosen answer. A value may follow as the next word or after an equals sign, and
    // both spellings appear here.
    const Case cases[] = {
        {{}, std::nullopt, std::nullopt, ""},
        {{"--host-video", "available"}, VideoAnswer::AVAILABLE, std::nullopt, ""},
        {{"--host-video=unavailable"}, VideoAnswer::UNAVAILABLE, std::nullopt, ""},
        {{"--host-video", "error", "--host-sync", "save"}, VideoAnswer::ERROR, SyncAnswer::SAVE, ""},
        {{"--host-sync=restore", "--sync-dir", "/media/usb/tavrino"}, std::nullopt, SyncAnswer::RESTORE,
         "/media/usb/tavrino"},
        {{"--host-sync", "cancel"}, std::nullopt, SyncAnswer::CANCEL, ""},
    };
    for (const Case& c : cases) {
        // The first case has no arguments, and front on an empty vector is undefined, so it gets a
        // name of its own.
        SCOPED_TRACE(c.arguments.empty() ? "none" : c.arguments.front());
        auto options = parseCommandLine(c.arguments);
        ASSERT_TRUE(options) << options.error();
        EXPECT_EQ(options->host.video, c.video);
        EXPECT_EQ(options->host.sync, c.sync);
        EXPECT_EQ(options->host.syncDir, c.syncDir);
    }
}

TEST(HostOptions, RejectBadAnswersWithOneLine) {
    struct Case {
        std::vector<std::string> arguments;
        const char* error;
    };
    // Values are matched with their case, so Available is refused though available is accepted. An
    // equals sign with nothing after it is an empty value and is reported as a bad one, while an
    // option that ends the line has no value at all and gets the other message.
    const Case cases[] = {
        {{"--host-video", "sometimes"}, "bad value 'sometimes' for --host-video (see --help)"},
        {{"--host-video", "Available"}, "bad value 'Available' for --host-video (see --help)"},
        {{"--host-sync="}, "bad value '' for --host-sync (see --help)"},
        {{"--host-sync", "upload"}, "bad value 'upload' for --host-sync (see --help)"},
        {{"--sync-dir"}, "option --sync-dir needs a value (see --help)"},
        {{"--sync-dir="}, "bad value '' for --sync-dir (see --help)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arguments.front());
        auto options = parseCommandLine(c.arguments);
        EXPECT_FALSE(options);
        EXPECT_EQ(options.error(), c.error);
    }
}

TEST(HostOptions, AreListedInTheHelp) {
    for (const char* option : {"--host-video", "--host-sync", "--sync-dir"}) {
        EXPECT_NE(commandLineHelp().find(option), std::string::npos) << option;
    }
}

TEST(HostOptions, TheGameStartsWithThemAndStopsOnABadOne) {
    // Both starts share this folder, and the sync folder lies inside it, so all they write goes
    // away with the test. They differ in their exit codes: 0 for accepted options, 2 for a refused
    // one.
    testing::TestFolder data;
    const std::string common = "--headless --frames 3 --data-dir '" + data.path().string() + "' ";
    EXPECT_EQ(testing::runGame(common + "--host-video error --host-sync save --sync-dir '" + (data / "sync").string() + "'"), 0);
    EXPECT_EQ(testing::runGame(common + "--host-video maybe"), 2);
}

}  // namespace
}  // namespace Tavrino
