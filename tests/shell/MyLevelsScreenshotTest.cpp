// The "My levels" screen drawn as the player sees it, at a wide and a tall window, compared with
// its reference pictures.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/base/Director.h"
#include "engine/base/EventDispatcher.h"
#include "engine/core/RefPtr.h"
#include "engine/platform/KeyValueStore.h"
#include "presentation/BackgroundLayer.h"
#include "progress/PlayerPack.h"
#include "progress/UserDataHandler.h"
#include "shell/MyLevelsLayer.h"
#include "tests/progress/screens/support/ScreenTestSupport.h"
#include "tests/support/FixtureText.h"
#include "tests/support/OffscreenWindow.h"
#include "tests/support/ReferenceImage.h"

namespace Tavrino {
namespace {

namespace fs = std::filesystem;

struct Shape {
    int width;
    int height;
};

// Joins the progress screens' fixture with a window size as the parameter, so each size runs as a
// test of its own.
class MyLevelsScreenshotTest : public test::ProgressScreenTest, public ::testing::WithParamInterface<Shape> {
protected:
    void SetUp() override {
        ProgressScreenTest::SetUp();
        // The scene's surface must match the offscreen window, which is made from the same
        // parameter.
        engine::Director::getInstance().setSurfaceSize(engine::Size(GetParam().width, GetParam().height));
        // At -1 the background is drawn behind the screen, which is added at the default order.
        stage.scene->addChild(BackgroundLayer::create(), -1);
        // As a player with the mouse sees it, whatever an earlier test of the process pressed: a
        // screen opened after a key shows its focus.
        engine::Director::getInstance().getEventDispatcher().dispatchScroll(engine::Vec2(0, 0), engine::Vec2(0, 0));
    }
    // Being a member, the window is open before SetUp adds anything to the scene.
    testing::OffscreenWindow window{GetParam().width, GetParam().height};
};

TEST_P(MyLevelsScreenshotTest, ABeatenLevelWithItsResultALevelNotYetBeatenAndALongName) {
    ASSERT_TRUE(window.isOpen());
    const std::string data = engine::KeyValueStore::getInstance().getDataFolder();
    const std::string level = ::test::fixtureText("mylevels/ring-road.json");
    {
        // The pack is filled and let go in this block, before the screen opens the same folder.
        PlayerPack pack = PlayerPack::open(data);
        engine::Result<LevelInfo*> won = pack.addLevel("Ring Road", level, ::test::fixtureText("mylevels/ring-road.proof"));
        ASSERT_TRUE(won) << won.error();
        GameProcessor::State result;
        result.passed = true;
        result.stars = 2;
        result.score = 2150;
        // The first star goes through the result and the second through the pointer inside it. The
        // stored 2 stars and 2150 points are what the first row has to show.
        UserDataHandler::getInstance().setLevelProgressState(**won, result);
        // Added without a proof, this level and the next count as not yet beaten.
        ASSERT_TRUE(pack.addLevel("Spike Walk", level));
        ASSERT_TRUE(pack.addLevel("The Long Way Round Through Every Dune Of The Desert", level));
    }
    engine::RefPtr<MyLevelsLayer> screen = MyLevelsLayer::createFor(data);
    stage.scene->addChild(screen.get());
    // The screen gets time to finish appearing, so that the picture does not catch it halfway.
    stage.frames(0.6f);
    stage.frame();
    // One name serves the drawn picture and its reference, such as mylevels-960x540.png.
    const std::string name = "mylevels-" + std::to_string(GetParam().width) + "x" + std::to_string(GetParam().height) + ".png";
    const std::string path = testing::temporaryImagePath(name);
    ASSERT_TRUE(window.save(path));
    testing::expectMatchesReference(path, name);
}

INSTANTIATE_TEST_SUITE_P(Windows, MyLevelsScreenshotTest, ::testing::Values(Shape{960, 540}, Shape{1080, 1920}),
                         [](const ::testing::TestParamInfo<Shape>& info) {
                             // The size becomes the test's suffix, 960x540 or 1080x1920, so a
                             // failure tells which window it was.
                             return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
                         });

}  // namespace
}  // namespace Tavrino
