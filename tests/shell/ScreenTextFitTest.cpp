// Every screen's texts and controls at each text size, in every language, on a small wide
// window, a smaller one, a portrait one and a very wide one (see test::ScreenFit).
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "editor/EditorScene.h"
#include "engine/base/Director.h"
#include "engine/platform/KeyValueStore.h"
#include "engine/scene/Scene.h"
#include "game_screen/GameGraphLayer.h"
#include "game_screen/GameStateLayer.h"
#include "game_screen/RunTimer.h"
#include "game_screen/TimeTrial.h"
#include "presentation/LoseLayer.h"
#include "presentation/PauseLayer.h"
#include "presentation/WatchVideoLayer.h"
#include "presentation/WinLayer.h"
#include "progress/GameProcessManager.h"
#include "progress/UserDataHandler.h"
#include "progress/screens/AchievementsLayer.h"
#include "progress/screens/NotificationLayerImpl.h"
#include "progress/screens/RecordsLayer.h"
#include "progress/screens/StoreZaziLayer.h"
#include "services/Bindings.h"
#include "services/Settings.h"
#include "shell/ImportLevelLayer.h"
#include "shell/MyLevelsLayer.h"
#include "shell/QuitQuestion.h"
#include "shell/RootLayer.h"
#include "shell/ui/BindDialog.h"
#include "shell/ui/CreditsLayer.h"
#include "shell/ui/InformationWindow.h"
#include "shell/ui/PreferencesLayer.h"
#include "shell/ui/SettingsLayer.h"
#include "tests/shell/support/ScreenFit.h"
#include "tests/shell/support/ScreenTour.h"

namespace Tavrino {
namespace {

// Each test brings one screen up through the tour and hands its root node to expectFits, which the
// base class provides. The bodies name no window shape, language or text size: those arrive as the
// test parameter from the suites instantiated at the end of the file, so a new screen needs only a
// new TEST_P here.
class ScreenTextFitTest : public test::ScreenFit {
protected:
    void SetUp() override {
        // The base goes first, since the tour is built from the stage and the scene that come from
        // it.
        ScreenFit::SetUp();
        tour.emplace(stage, scene);
    }

    // Optional because it can be made only once SetUp has run the base, and because the text size
    // change test replaces it whenever it puts up a new scene.
    std::optional<test::ScreenTour> tour;
};

TEST_P(ScreenTextFitTest, TheTitle) {
    // May be null, so it is asserted before introOf dereferences it; ASSERT_NE leaves the test at
    // once, while EXPECT_NE would go on to the dereference.
    RootLayer* root = tour->passTheSplash();
    ASSERT_NE(root, nullptr);
    // Long enough for the logo to arrive and the prompt to show, so that the prompt's text is
    // measured along with the rest.
    stage.frames(3.0f);
    expectFits({test::ScreenTour::introOf(*root)});
}

TEST_P(ScreenTextFitTest, TheMenu) { expectFits({tour->openTheMenu()}); }

TEST_P(ScreenTextFitTest, TheQuitQuestion) {
    ASSERT_NE(tour->openTheMenu(), nullptr);
    // The question is hung on the scene under a fixed name and is not handed back here, hence the
    // lookup by NODE_NAME once it has had a second to appear.
    QuitQuestion::ask(scene);
    stage.frames(1.0f);
    expectFits({scene->getChildByName(QuitQuestion::NODE_NAME)});
}

TEST_P(ScreenTextFitTest, AnInformation) {
    InformationWindow* information = InformationWindow::create();
    // The longest message the game gives in a dialog.
    information->setText(Loc::I18N::getInstance()[Loc::I18N::COMMON].get("Congratulations"));
    expectFits({tour->overTheBackdrop(information)});
}

TEST_P(ScreenTextFitTest, ThePreferences) { expectFits({tour->overTheBackdrop(PreferencesLayer::create())}); }

TEST_P(ScreenTextFitTest, EverySettingsPage) {
    SettingsLayer* settings = tour->overTheBackdrop(SettingsLayer::create());
    // Runs from 0 to PAGE_COUNT - 1 through a cast, so the pages must stay numbered without gaps;
    // a page added before PAGE_COUNT is then covered with no change here.
    for (int page = 0; page < SettingsLayer::PAGE_COUNT; ++page) {
        SCOPED_TRACE(page);
        settings->showPage(static_cast<SettingsLayer::Page>(page));
        // One frame passes after the switch, so the page is measured after an update and not in
        // the middle of the change.
        stage.frame();
        expectFits({settings});
    }
}

TEST_P(ScreenTextFitTest, TheBindDialog) {
    // One action is enough to show the dialog's layout. The list must not be empty, as front() on
    // an empty one is undefined, and the callback does nothing because no key is bound here.
    BindDialog* dialog = BindDialog::create(Bindings::getActions().front(), 0, [] {});
    expectFits({tour->overTheBackdrop(dialog)});
}

TEST_P(ScreenTextFitTest, TheCredits) {
    CreditsLayer* credits = tour->overTheBackdrop(CreditsLayer::create());
    expectFits({credits}, true);
}

TEST_P(ScreenTextFitTest, ALevelsHud) {
    GameGraphLayer* screen = tour->playTheFirstLevel();
    ASSERT_NE(screen, nullptr);
    expectFits({screen->getGameStateLayer()});
}

TEST_P(ScreenTextFitTest, ALevelsHudWithTheTimer) {
    // Switched on before the level is opened, so that the level is built with its time trial. The
    // trial and then its timer are asserted below in the order in which they are dereferenced.
    ASSERT_TRUE(Settings::getInstance().setForRun(*Settings::find(Settings::TRIAL_TIMER), Settings::ON).ok());
    GameGraphLayer* screen = tour->playTheFirstLevel();
    ASSERT_NE(screen, nullptr);
    ASSERT_NE(screen->getTimeTrial(), nullptr);
    ASSERT_NE(screen->getTimeTrial()->getTimer(), nullptr);
    // A checkpoint passed a second behind the best run: the split shows under the time.
    screen->getTimeTrial()->getTimer()->showSplit(600, 540);
    // The HUD and the time trial are separate nodes, so both are passed as roots in one call.
    expectFits({screen->getGameStateLayer(), screen->getTimeTrial()});
}

TEST_P(ScreenTextFitTest, ThePauseScreen) {
    GameGraphLayer* screen = tour->playTheFirstLevel();
    ASSERT_NE(screen, nullptr);
    screen->enablePause();
    // The pause screen is looked for among the level's children only after it has had a second to
    // come up.
    stage.frames(1.0f);
    expectFits({test::ScreenTour::childOf<PauseLayer>(screen)});
}

TEST_P(ScreenTextFitTest, TheWinScreen) {
    GameGraphLayer* screen = tour->playTheFirstLevel();
    ASSERT_NE(screen, nullptr);
    screen->forceWinGame(3);
    stage.frames(3.0f);
    expectFits({test::ScreenTour::childOf<WinLayer>(screen)});
}

TEST_P(ScreenTextFitTest, APlayedWinWithItsTimesAndTheMakersMark) {
    // The tour returns the win screen itself, so unlike TheWinScreen this test neither forces the
    // win nor searches the level's children.
    WinLayer* win = tour->winTheFirstLevelAtOnce();
    ASSERT_NE(win, nullptr);
    expectFits({win});
}

TEST_P(ScreenTextFitTest, TheRecords) {
    // The run has to be kept before the records are created, because they are built for the pack
    // this returns.
    PackInfo* pack = test::ScreenTour::keepTheFirstLevelsRun();
    ASSERT_NE(pack, nullptr);
    expectFits({tour->overTheBackdrop(RecordsLayer::create(*pack, {}))});
}

TEST_P(ScreenTextFitTest, MyLevels) {
    const std::string data = engine::KeyValueStore::getInstance().getDataFolder();
    // Written to the same folder the layer is then created for; the other way round, the list
    // would be built before the levels were there.
    ASSERT_TRUE(test::ScreenTour::keepMyLevels(data));
    expectFits({tour->overTheBackdrop(MyLevelsLayer::createFor(data))});
}

TEST_P(ScreenTextFitTest, MyLevelsWithNone) {
    // The same folder as in MyLevels, but without keepMyLevels before it, so the screen is
    // measured with no levels added by this test.
    expectFits({tour->overTheBackdrop(MyLevelsLayer::createFor(engine::KeyValueStore::getInstance().getDataFolder()))});
}

TEST_P(ScreenTextFitTest, TheImportWindow) {
    // The two states of the window: an empty list, and a list with one file name far longer than
    // its neighbours, which is the one that strains the width.
    const struct Case {
        const char* name;
        std::vector<std::string> files;
    } cases[] = {
        {"nothing to import", {}},
        {"files to choose",
         {"/data/shared/ring-road.tavrino-level",
          "/data/shared/the-long-way-round-through-every-dune-of-the-desert.tavrino-level",
          "/data/sync/spike-walk.tavrino-level"}},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.name);
        ImportLevelLayer* chooser = tour->overTheBackdrop(
            ImportLevelLayer::create(each.files, "/home/player/.local/share/tavrino/shared", [](const std::string&) {}));
        expectFits({chooser});
        // Clears the scene for the next case; otherwise the window of the first case would still
        // be there under the second.
        scene->removeAllChildren();
    }
}

TEST_P(ScreenTextFitTest, TheEditor) {
    const std::string level = engine::KeyValueStore::getInstance().getDataFolder() + "/new-level.json";
    ASSERT_TRUE(EditorScene::addTo(*scene, level, [] {}));
    stage.frames(0.5f);
    // addTo reports only whether it worked, so the editor is found by its node name, which must
    // stay "editor" for this lookup to succeed.
    expectFits({scene->getChildByName("editor")});
}

TEST_P(ScreenTextFitTest, TheLoseScreen) {
    // The template argument picks the layer the tour puts over the paused level; TheSecondChance
    // takes the same path with another type.
    LoseLayer* lose = tour->overThePausedFirstLevel<LoseLayer>();
    ASSERT_NE(lose, nullptr);
    expectFits({lose});
}

TEST_P(ScreenTextFitTest, TheSecondChance) {
    WatchVideoLayer* offer = tour->overThePausedFirstLevel<WatchVideoLayer>();
    ASSERT_NE(offer, nullptr);
    expectFits({offer});
}

TEST_P(ScreenTextFitTest, TheStore) {
    // A five-digit sum, set before the store is created so that the store is built with it.
    UserDataHandler::getInstance().setMoneyAmount(30000);
    expectFits({tour->overTheBackdrop(StoreZaziLayer::create())});
}

TEST_P(ScreenTextFitTest, TheAchievements) {
    // The counter is raised and one more "bubble" is sent before the screen is created, so that it
    // is built on progress already under way.
    UserDataHandler::getInstance().setInt("d_bubblecounter", 11, UserDataHandler::SHIFT);
    hub.notify("bubble");
    expectFits({tour->overTheBackdrop(AchievementsLayer::create())});
}

TEST_P(ScreenTextFitTest, AnAchievementBanner) {
    ASSERT_NE(tour->playTheFirstLevel(), nullptr);
    NotificationLayerImpl* banners = NotificationLayerImpl::create();
    banners->setAnchorPoint(engine::Vec2(0, 0));
    scene->addChild(banners, NotificationLayerImpl::Z_ORDER);
    // The manager must have the banner layer before the bubbles are sent, or there would be
    // nowhere for the banner to appear.
    GameProcessManager::getInstance().setNotificationLayer(banners);
    for (int i = 0; i < 5; ++i) hub.notify("bubble");
    stage.frames(0.6f);
    expectFits({banners});
}

/// The text size changed while a screen is up, from the smallest to the largest.
using ScreenTextSizeChangeTest = ScreenTextFitTest;

// Measures each screen twice: built at 150, then built at 100 and switched to 150 while it is up.
// The first list of texts is the yardstick for the second, so a text that keeps its old size or
// place after the switch shows up as a difference.
TEST_P(ScreenTextSizeChangeTest, AScreenUpTakesANewTextSizeAtOnceAsIfBuiltAtIt) {
    const auto textsOf = [](engine::Node* root) {
        std::vector<test::Placed> texts;
        collectTexts(*root, texts);
        // Sorted so that the comparison does not hang on the order in which the tree is walked.
        // Position breaks ties: of two equal texts at x 10 and x 200, the one at 10 comes first in
        // both lists.
        std::sort(texts.begin(), texts.end(), [](const test::Placed& a, const test::Placed& b) {
            return std::tie(a.what, a.box.origin.x, a.box.origin.y) < std::tie(b.what, b.box.origin.x, b.box.origin.y);
        });
        return texts;
    };
    const struct Screen {
        const char* name;
        // A function and not a node, because each screen is opened twice, each time in a new
        // scene.
        std::function<engine::Node*(test::ScreenTour&)> open;
    } screens[] = {
        {"the menu", [](test::ScreenTour& way) { return way.openTheMenu(); }},
        {"a paused level",
         [this](test::ScreenTour& way) -> engine::Node* {
             GameGraphLayer* level = way.playTheFirstLevel();
             // Null is passed on for the caller to assert, since ASSERT macros work only in
             // functions returning void.
             if (!level) return nullptr;
             level->enablePause();
             stage.frames(1.0f);
             return level;
         }},
    };
    const Setting& textSize = *Settings::find(Settings::TEXT_SIZE);
    for (const Screen& screen : screens) {
        SCOPED_TRACE(screen.name);
        // Puts up a new scene before opening the screen, so nothing built at the other size is
        // carried over. The tour is made again as well, because the old one was given the previous
        // scene.
        const auto openAfresh = [&] {
            scene = engine::Scene::create();
            engine::Director::getInstance().runWithScene(scene);
            tour.emplace(stage, scene);
            return screen.open(*tour);
        };
        ASSERT_TRUE(Settings::getInstance().setForRun(textSize, "150").ok());
        engine::Node* builtAtTheSize = openAfresh();
        ASSERT_NE(builtAtTheSize, nullptr);
        // As long as the other waits after the change.
        stage.frames(0.5f);
        // Taken as values before openAfresh runs again and replaces the scene; builtAtTheSize is
        // not touched after this.
        const std::vector<test::Placed> expected = textsOf(builtAtTheSize);

        ASSERT_TRUE(Settings::getInstance().setForRun(textSize, "100").ok());
        engine::Node* changed = openAfresh();
        ASSERT_NE(changed, nullptr);
        // The change being tested: the screen is already up and is not opened again, so it has to
        // lay itself out anew.
        ASSERT_TRUE(Settings::getInstance().setForRun(textSize, "150").ok());
        stage.frames(0.5f);
        const std::vector<test::Placed> actual = textsOf(changed);

        // Has to stop the test on a mismatch, because the loop below indexes both lists with the
        // same i.
        ASSERT_EQ(actual.size(), expected.size());
        for (std::size_t i = 0; i < actual.size(); ++i) {
            SCOPED_TRACE(expected[i].what);
            EXPECT_EQ(actual[i].what, expected[i].what);
            // Half a unit leaves room for rounding between the two ways of reaching the size.
            EXPECT_NEAR(actual[i].box.origin.x, expected[i].box.origin.x, 0.5f);
            EXPECT_NEAR(actual[i].box.origin.y, expected[i].box.origin.y, 0.5f);
            EXPECT_NEAR(actual[i].box.size.width, expected[i].box.size.width, 0.5f);
            EXPECT_NEAR(actual[i].box.size.height, expected[i].box.size.height, 0.5f);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(ShapesLanguagesAndTextSizes, ScreenTextFitTest, ::testing::ValuesIn(test::ScreenFit::cases()),
                         test::ScreenFit::nameOf);
// Only the 150 cases, as the test sets 100 and 150 itself and would merely repeat its work for
// other sizes. The alias gives these tests a suite name of their own, which is what allows a
// separate list of cases for the same fixture.
INSTANTIATE_TEST_SUITE_P(ShapesAndLanguages, ScreenTextSizeChangeTest,
                         ::testing::ValuesIn(test::ScreenFit::cases({"150"})), test::ScreenFit::nameOf);

}  // namespace
}  // namespace Tavrino
