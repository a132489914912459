// Every screen's text measured on the frame as drawn: each label against what is right around
// its letters, at a 16:9 window and at an ultra-wide one.
#include <gtest/gtest.h>

#include <fmt/format.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "editor/EditorLayer.h"
#include "engine/base/Director.h"
#include "engine/core/RefPtr.h"
#include "engine/platform/KeyValueStore.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Label.h"
#include "engine/scene/Scale9Sprite.h"
#include "engine/scene/Scene.h"
#include "game_screen/GameGraphLayer.h"
#include "game_screen/GameStateLayer.h"
#include "presentation/BackgroundLayer.h"
#include "presentation/LoseLayer.h"
#include "presentation/PauseLayer.h"
#include "presentation/WatchVideoLayer.h"
#include "presentation/WinLayer.h"
#include "progress/GameProcessManager.h"
#include "progress/PackInfo.h"
#include "progress/UserDataHandler.h"
#include "progress/screens/AchievementsLayer.h"
#include "progress/screens/NotificationLayerImpl.h"
#include "progress/screens/RecordsLayer.h"
#include "progress/screens/StoreZaziLayer.h"
#include "shell/ImportLevelLayer.h"
#include "shell/IntroLayer.h"
#include "shell/MyLevelsLayer.h"
#include "shell/QuitQuestion.h"
#include "shell/RootLayer.h"
#include "shell/SplashLayer.h"
#include "shell/ui/CommonButton.h"
#include "shell/ui/PreferencesLayer.h"
#include "simulation/LevelData.h"
#include "tests/progress/screens/support/ScreenTestSupport.h"
#include "tests/shell/support/ScreenTour.h"
#include "tests/support/OffscreenWindow.h"
#include "tests/support/TextContrast.h"

namespace Tavrino {
namespace {

using testing::Picture;

/// The least contrast text may have against what is behind it.
constexpr double LEAST_CONTRAST = 4.5;

struct Rgb {
    std::uint8_t r, g, b;
};

/// A 16 × 16 frame: a 6 × 6 letter in `letter` on `background`, with a one-pixel ring of
/// `rim` round it when given.
Picture square(Rgb background, Rgb letter, const Rgb* rim = nullptr) {
    Picture picture{16, 16, std::vector<std::uint8_t>(16 * 16 * 4)};
    for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < 16; ++x) {
            const bool inLetter = x >= 5 && x < 11 && y >= 5 && y < 11;
            const bool inRim = !inLetter && x >= 4 && x < 12 && y >= 4 && y < 12;
            const Rgb colour = inLetter ? letter : (inRim && rim ? *rim : background);
            std::uint8_t* p = &picture.rgba[static_cast<std::size_t>(y * 16 + x) * 4];
            p[0] = colour.r, p[1] = colour.g, p[2] = colour.b, p[3] = 255;
        }
    }
    return picture;
}

TEST(LetterContrast, MeasuresTheLettersAgainstThePixelsRightRoundThem) {
    const Rgb white{255, 255, 255}, black{0, 0, 0}, yellow{255, 210, 63}, brown{74, 42, 23};
    struct Case {
        const char* name;
        Picture drawn;
        Picture recoloured;
        double least;
        double most;
    };
    const Case cases[] = {
        {"black on white", square(white, black), square(white, white), 20.9, 21.0},
        {"white on a yellow face", square(yellow, white), square(yellow, black), 1.3, 1.5},
        {"white with a dark rim on yellow", square(yellow, white, &brown), square(yellow, black, &brown), 12, 14},
        {"brown on a yellow face", square(yellow, brown), square(yellow, white), 8, 10},
        {"no letters: nothing changed", square(yellow, white), square(yellow, white), 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const double contrast = testing::letterContrast(c.drawn, c.recoloured);
        EXPECT_GE(contrast, c.least);
        EXPECT_LE(contrast, c.most);
    }
}

TEST(LetterContrast, FollowsTheWebsDefinitionOfLuminanceAndContrast) {
    EXPECT_DOUBLE_EQ(testing::relativeLuminance(255, 255, 255), 1.0);
    EXPECT_DOUBLE_EQ(testing::relativeLuminance(0, 0, 0), 0.0);
    EXPECT_NEAR(testing::relativeLuminance(128, 128, 128), 0.2159, 1e-4);
    EXPECT_DOUBLE_EQ(testing::contrastRatio(1, 0), 21.0);
    EXPECT_DOUBLE_EQ(testing::contrastRatio(0, 1), 21.0);
}

struct Window {
    int width;
    int height;
};

class ScreenContrastTest : public test::ProgressScreenTest, public ::testing::WithParamInterface<Window> {
protected:
    void SetUp() override {
        ProgressScreenTest::SetUp();
        engine::Director::getInstance().setSurfaceSize(engine::Size(GetParam().width, GetParam().height));
        scene = engine::Scene::create();
        engine::Director::getInstance().runWithScene(scene);
        tour.emplace(stage, scene);
    }
    void TearDown() override {
        GameProcessManager::getInstance().setNotificationLayer(nullptr);
        ProgressScreenTest::TearDown();
    }

    /// The scene drawn as it stands, read back: no timer runs in between (the clouds drift
    /// every frame, however short), so two drawings differ only where a label changed.
    Picture draw() {
        engine::Director& director = engine::Director::getInstance();
        engine::Renderer& renderer = *director.getRenderer();
        renderer.beginFrame(engine::Color4B(0, 0, 0, 255));
        scene->visit(renderer, engine::VisitState{director.getProjection(), 255, engine::Color3B::WHITE});
        renderer.endFrame();
        return window.read();
    }
    /// Fails for every label under `root` below the least contrast, naming it.
    void expectReadable(engine::Node* root) {
        ASSERT_NE(root, nullptr);
        const std::vector<testing::LabelContrast> labels = testing::measureLabels(*root, [this] { return draw(); });
        ASSERT_FALSE(labels.empty()) << "no text was found on the screen";
        const auto worst = std::min_element(labels.begin(), labels.end(),
                                            [](const auto& a, const auto& b) { return a.contrast < b.contrast; });
        RecordProperty("worst", fmt::format("{:.2f} \"{}\"", worst->contrast, worst->text));
        for (const testing::LabelContrast& label : labels) {
            EXPECT_GE(label.contrast, LEAST_CONTRAST) << "\"" << label.text << "\"";
        }
    }

    testing::OffscreenWindow window{GetParam().width, GetParam().height};
    engine::Scene* scene = nullptr;
    std::optional<test::ScreenTour> tour;
};

TEST_P(ScreenContrastTest, TheTitleReads) {
    RootLayer* root = tour->passTheSplash();
    ASSERT_NE(root, nullptr);
    IntroLayer* intro = test::ScreenTour::introOf(*root);
    // The prompt's plate fades in: it is read once it is fully there.
    for (int frame = 0; frame < 600; ++frame) {
        if (intro->getPromptPlate() && intro->getPromptPlate()->getOpacity() >= 250) break;
        stage.frame();
    }
    ASSERT_NE(intro->getPrompt(), nullptr);
    expectReadable(intro);
}

TEST_P(ScreenContrastTest, TheMenuReads) { expectReadable(tour->openTheMenu()); }

TEST_P(ScreenContrastTest, TheQuitQuestionReads) {
    ASSERT_NE(tour->openTheMenu(), nullptr);
    QuitQuestion::ask(scene);
    stage.frames(1.0f);
    expectReadable(scene->getChildByName(QuitQuestion::NODE_NAME));
}

TEST_P(ScreenContrastTest, ThePreferencesRead) {
    ASSERT_NE(tour->openTheMenu(), nullptr);
    PreferencesLayer* preferences = PreferencesLayer::create();
    scene->addChild(preferences);
    stage.frames(1.0f);
    expectReadable(preferences);
}

TEST_P(ScreenContrastTest, ALevelsHudReads) {
    GameGraphLayer* screen = tour->playTheFirstLevel();
    ASSERT_NE(screen, nullptr);
    expectReadable(screen->getGameStateLayer());
}

TEST_P(ScreenContrastTest, ThePauseScreenReads) {
    GameGraphLayer* screen = tour->playTheFirstLevel();
    ASSERT_NE(screen, nullptr);
    screen->enablePause();
    stage.frames(1.0f);
    expectReadable(test::ScreenTour::childOf<PauseLayer>(screen));
}

TEST_P(ScreenContrastTest, TheWinScreenReads) {
    GameGraphLayer* screen = tour->playTheFirstLevel();
    ASSERT_NE(screen, nullptr);
    screen->forceWinGame(3);
    // Long enough for the stars, the count and the money earned.
    stage.frames(3.0f);
    expectReadable(test::ScreenTour::childOf<WinLayer>(screen));
}

TEST_P(ScreenContrastTest, APlayedWinWithItsTimesAndTheMakersMarkReads) {
    WinLayer* win = tour->winTheFirstLevelAtOnce();
    ASSERT_NE(win, nullptr);
    expectReadable(win);
}

TEST_P(ScreenContrastTest, TheLoseScreenReads) {
    LoseLayer* lose = tour->overThePausedFirstLevel<LoseLayer>();
    ASSERT_NE(lose, nullptr);
    expectReadable(lose);
}

TEST_P(ScreenContrastTest, TheSecondChanceReads) {
    WatchVideoLayer* offer = tour->overThePausedFirstLevel<WatchVideoLayer>();
    ASSERT_NE(offer, nullptr);
    expectReadable(offer);
}

TEST_P(ScreenContrastTest, TheStoreReads) {
    UserDataHandler::getInstance().setMoneyAmount(30000);
    expectReadable(tour->overTheBackdrop(StoreZaziLayer::create()));
}

TEST_P(ScreenContrastTest, TheAchievementsRead) {
    UserDataHandler::getInstance().setInt("d_bubblecounter", 11, UserDataHandler::SHIFT);
    hub.notify("bubble");
    expectReadable(tour->overTheBackdrop(AchievementsLayer::create()));
}

TEST_P(ScreenContrastTest, TheRecordsRead) {
    PackInfo* pack = test::ScreenTour::keepTheFirstLevelsRun();
    ASSERT_NE(pack, nullptr);
    expectReadable(tour->overTheBackdrop(RecordsLayer::create(*pack, {})));
}

TEST_P(ScreenContrastTest, MyLevelsRead) {
    const std::string data = engine::KeyValueStore::getInstance().getDataFolder();
    ASSERT_TRUE(test::ScreenTour::keepMyLevels(data));
    expectReadable(tour->overTheBackdrop(MyLevelsLayer::createFor(data)));
}

TEST_P(ScreenContrastTest, NothingToImportReads) {
    MyLevelsLayer* screen = tour->overTheBackdrop(MyLevelsLayer::createFor(engine::KeyValueStore::getInstance().getDataFolder()));
    test::RunningScene::tap(screen->getImportButton());
    stage.frames(1.0f);
    expectReadable(test::ScreenTour::childOf<ImportLevelLayer>(screen));
}

TEST_P(ScreenContrastTest, TheEditorReads) {
    const std::string level = engine::KeyValueStore::getInstance().getDataFolder() + "/new.json";
    EditorLayer* editor = EditorLayer::create(level, {}, nullptr);
    scene->addChild(editor);
    stage.frames(0.5f);
    // The status line greets a new level: it is measured too.
    ASSERT_FALSE(editor->getStatus().empty());
    expectReadable(editor);
}

TEST_P(ScreenContrastTest, AnAchievementBannerOverALevelReads) {
    ASSERT_NE(tour->playTheFirstLevel(), nullptr);
    NotificationLayerImpl* banners = NotificationLayerImpl::create();
    banners->setAnchorPoint(engine::Vec2(0, 0));
    scene->addChild(banners, NotificationLayerImpl::Z_ORDER);
    GameProcessManager::getInstance().setNotificationLayer(banners);
    for (int i = 0; i < 5; ++i) hub.notify("bubble");
    stage.frames(0.6f);
    expectReadable(banners);
}

#if TAVRINO_SCREEN_TOURS_AT_ONE_SHAPE
INSTANTIATE_TEST_SUITE_P(Windows, ScreenContrastTest, ::testing::Values(Window{960, 540}),
#else
INSTANTIATE_TEST_SUITE_P(Windows, ScreenContrastTest, ::testing::Values(Window{960, 540}, Window{2560, 1080}, Window{3840, 1600}),
#endif
                         [](const ::testing::TestParamInfo<Window>& info) {
                             return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
                         });

}  // namespace
}  // namespace Tavrino
