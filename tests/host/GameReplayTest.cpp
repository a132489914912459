#include "host/GameReplay.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "tests/host/ScratchFolder.h"

namespace Tavrino {
namespace {

TEST(GameReplay, LoadsAReplayOrRefusesItWithOneLineNamingTheFile) {
    const testing::ScratchFolder folder;
    ASSERT_FALSE(folder.path().empty());
    std::ofstream(folder / "win.replay") << "level 0123456789abcdef\n0 right 1\n";
    std::ofstream(folder / "broken.replay") << "right at once\n";
    struct Case {
        std::string path;
        bool loads;
    };
    const Case cases[] = {
        {folder / "win.replay", true},
        {folder / "broken.replay", false},
        {folder / "missing.replay", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        auto replay = GameReplay::load(c.path);
        EXPECT_EQ(replay.ok(), c.loads);
        if (c.loads) continue;
        EXPECT_EQ(replay.error().rfind(c.path + ": ", 0), 0u) << replay.error();
        EXPECT_EQ(replay.error().find('\n'), std::string::npos) << replay.error();
    }
}

}  // namespace
}  // namespace Tavrino
