// Every screen's texts at the largest text size, in every language, on a small wide window, a
// smaller one and a portrait one: no text covers another, each lies inside the window (or in a
// list the player scrolls), and a text on a window, a button or a list's cell lies inside it.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <initializer_list>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "editor/EditorLayer.h"
#include "engine/base/Director.h"
#include "engine/platform/KeyValueStore.h"
#include "engine/platform/Language.h"
#include "engine/scene/ClipNode.h"
#include "engine/scene/Label.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"
#include "game_screen/GameGraphLayer.h"
#include "game_screen/GameStateLayer.h"
#include "game_screen/RunTimer.h"
#include "game_screen/TimeTrial.h"
#include "presentation/LevelLayer.h"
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
#include "services/Seeing.h"
#include "services/Settings.h"
#include "services/TextBundles.h"
#include "shell/QuitQuestion.h"
#include "shell/RootLayer.h"
#include "shell/ui/AbstractWindow.h"
#include "shell/ui/BindDialog.h"
#include "shell/ui/CreditsLayer.h"
#include "shell/ui/InformationWindow.h"
#include "shell/ui/PreferencesLayer.h"
#include "shell/ui/SettingsLayer.h"
#include "shell/ui/UIElementContainer.h"
#include "simulation/GameInstance.h"
#include "simulation/StateReceiver.h"
#include "tests/progress/screens/support/ScreenTestSupport.h"
#include "tests/shell/support/ScreenTour.h"

namespace Tavrino {
namespace {

/// Texts may touch by this much, in design units: the line boxes of neighbouring rows meet
/// where their letters never do.
constexpr float TOUCH = 2;

struct Shape {
    int width;
    int height;
};

/// One text on screen: what it says and the box it covers in scene units, cut by the clips
/// round it.
struct PlacedText {
    std::string text;
    engine::Rect box;
    /// The window or button it is drawn on; none for a text on the screen itself.
    std::optional<engine::Rect> panel;
    /// In a list the player scrolls through: it may lie outside the window.
    bool scrolls = false;
};

engine::Rect worldBox(const engine::Node& node) {
    const engine::Size& size = node.getContentSize();
    return node.getNodeToWorldTransform().apply(engine::Rect(0, 0, size.width, size.height));
}

bool isShown(const engine::Node& node) {
    for (const engine::Node* each = &node; each; each = each->getParent()) {
        if (!each->isVisible() || each->getDisplayedOpacity() == 0) return false;
    }
    return true;
}

/// The copies of a title stacked under one node are one text: only the top one counts.
bool isCoveredByACopy(const engine::Label& label) {
    const engine::Node* standIn = &label;
    if (dynamic_cast<const engine::Text*>(label.getParent())) standIn = label.getParent();
    const engine::Node* holder = standIn->getParent();
    if (!holder) return false;
    const std::vector<engine::Node*>& siblings = holder->getChildren();
    for (auto later = std::find(siblings.begin(), siblings.end(), standIn) + 1; later < siblings.end(); ++later) {
        const engine::Label* other = dynamic_cast<const engine::Label*>(*later);
        if (const auto* text = dynamic_cast<const engine::Text*>(*later)) other = text->getVirtualRenderer();
        if (other && (*later)->isVisible() && other->getString() == label.getString()) return true;
    }
    return false;
}

std::optional<engine::Rect> intersection(const engine::Rect& a, const engine::Rect& b) {
    const float left = std::max(a.getMinX(), b.getMinX()), right = std::min(a.getMaxX(), b.getMaxX());
    const float bottom = std::max(a.getMinY(), b.getMinY()), top = std::min(a.getMaxY(), b.getMaxY());
    if (right <= left || top <= bottom) return std::nullopt;
    return engine::Rect(left, bottom, right - left, top - bottom);
}

/// The part of `box` inside every clip round `node`; empty when a clip hides it all. A list
/// that scrolls shows each of its rows once the player scrolls to it: its own clip counts for
/// nothing, and `scrolls` says the text may lie outside the window.
std::optional<engine::Rect> clipped(const engine::Node& node, engine::Rect box, bool& scrolls) {
    scrolls = false;
    for (const engine::Node* each = node.getParent(); each; each = each->getParent()) {
        if (dynamic_cast<const engine::ScrollView*>(each)) scrolls = true;
    }
    bool belowTheList = scrolls;
    for (const engine::Node* each = node.getParent(); each; each = each->getParent()) {
        if (dynamic_cast<const engine::ScrollView*>(each)) belowTheList = false;
        const auto* clip = dynamic_cast<const engine::ClipNode*>(each);
        if (belowTheList || !clip || !clip->isClippingEnabled()) continue;
        const std::optional<engine::Rect> seen =
            intersection(box, each->getNodeToWorldTransform().apply(clip->getClippingRegion()));
        if (!seen) return std::nullopt;
        box = *seen;
    }
    return box;
}

std::optional<engine::Rect> panelOf(const engine::Node& node) {
    for (const engine::Node* each = node.getParent(); each; each = each->getParent()) {
        if (dynamic_cast<const engine::Button*>(each) || dynamic_cast<const AbstractWindow*>(each) ||
            dynamic_cast<const UIElementContainer*>(each)) {
            return worldBox(*each);
        }
    }
    return std::nullopt;
}

void collect(const engine::Node& node, std::vector<PlacedText>& out) {
    if (!node.isVisible()) return;
    if (const auto* label = dynamic_cast<const engine::Label*>(&node)) {
        if (!label->getString().empty() && label->hasFont() && isShown(*label) && !isCoveredByACopy(*label)) {
            // The lines themselves: an outline is a rim round the letters, and a text area's
            // empty room is no room the text takes.
            const engine::Rect box = label->getNodeToWorldTransform().apply(label->getLayout().getTextBox());
            bool scrolls = false;
            if (const std::optional<engine::Rect> seen = clipped(*label, box, scrolls)) {
                out.push_back({label->getString(), *seen, panelOf(*label), scrolls});
            }
        }
    }
    for (const engine::Node* child : node.getChildren()) collect(*child, out);
}

bool overlap(const engine::Rect& a, const engine::Rect& b) {
    return std::min(a.getMaxX(), b.getMaxX()) - std::max(a.getMinX(), b.getMinX()) > TOUCH &&
           std::min(a.getMaxY(), b.getMaxY()) - std::max(a.getMinY(), b.getMinY()) > TOUCH;
}

bool inside(const engine::Rect& box, const engine::Rect& room, bool acrossOnly) {
    const bool across = box.getMinX() >= room.getMinX() - TOUCH && box.getMaxX() <= room.getMaxX() + TOUCH;
    return across && (acrossOnly || (box.getMinY() >= room.getMinY() - TOUCH && box.getMaxY() <= room.getMaxY() + TOUCH));
}

std::string describe(const engine::Rect& box) {
    return "(" + std::to_string(box.getMinX()) + ", " + std::to_string(box.getMinY()) + ") " +
           std::to_string(box.size.width) + " x " + std::to_string(box.size.height);
}

std::string describe(const PlacedText& text) { return "\"" + text.text + "\" at " + describe(text.box); }

class ScreenTextFitTest : public test::ProgressScreenTest,
                          public ::testing::WithParamInterface<std::tuple<Shape, const char*>> {
protected:
    void SetUp() override {
        ProgressScreenTest::SetUp();
        const auto& [shape, language] = GetParam();
        ASSERT_TRUE(Settings::getInstance().setForRun(*Settings::find(Settings::LANGUAGE), language).ok());
        ASSERT_TRUE(Settings::getInstance().setForRun(*Settings::find(Settings::TEXT_SIZE), "150").ok());
        Seeing::applyTextSize();
        engine::Director::getInstance().setSurfaceSize(engine::Size(shape.width, shape.height));
        scene = engine::Scene::create();
        engine::Director::getInstance().runWithScene(scene);
        tour.emplace(stage, scene);
    }
    void TearDown() override {
        GameProcessManager::getInstance().setNotificationLayer(nullptr);
        Settings::getInstance().clearRunValues();
        Seeing::applyTextSize();
        engine::Language::setOverride("");
        loadTextBundles(Loc::I18N::getInstance(), "en");
        ProgressScreenTest::TearDown();
    }

    /// Fails for every two texts under `root` that cover each other and for every text outside
    /// the window or its panel. A rolling screen's texts are held to the window's width only.
    void expectFits(std::initializer_list<engine::Node*> roots, bool rolls = false) {
        const engine::Director& director = engine::Director::getInstance();
        const engine::Rect window(director.getVisibleOrigin().x, director.getVisibleOrigin().y,
                                  director.getVisibleSize().width, director.getVisibleSize().height);
        std::vector<PlacedText> texts;
        for (engine::Node* root : roots) {
            ASSERT_NE(root, nullptr);
            collect(*root, texts);
        }
        ASSERT_FALSE(texts.empty()) << "no text was found on the screen";
        for (std::size_t i = 0; i < texts.size(); ++i) {
            if (!texts[i].scrolls) {
                EXPECT_TRUE(inside(texts[i].box, window, rolls)) << describe(texts[i]) << " leaves the window";
            }
            if (texts[i].panel) {
                EXPECT_TRUE(inside(texts[i].box, *texts[i].panel, false)) << describe(texts[i]) << " leaves its panel at " << describe(*texts[i].panel);
            }
            for (std::size_t j = i + 1; j < texts.size(); ++j) {
                EXPECT_FALSE(overlap(texts[i].box, texts[j].box)) << describe(texts[i]) << " covers " << describe(texts[j]);
            }
        }
    }

    engine::Scene* scene = nullptr;
    std::optional<test::ScreenTour> tour;
};

TEST_P(ScreenTextFitTest, TheTitle) {
    RootLayer* root = tour->passTheSplash();
    ASSERT_NE(root, nullptr);
    stage.frames(3.0f);
    expectFits({test::ScreenTour::introOf(*root)});
}

TEST_P(ScreenTextFitTest, TheMenu) { expectFits({tour->openTheMenu()}); }

TEST_P(ScreenTextFitTest, TheQuitQuestion) {
    ASSERT_NE(tour->openTheMenu(), nullptr);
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
    for (int page = 0; page < SettingsLayer::PAGE_COUNT; ++page) {
        SCOPED_TRACE(page);
        settings->showPage(static_cast<SettingsLayer::Page>(page));
        stage.frame();
        expectFits({settings});
    }
}

TEST_P(ScreenTextFitTest, TheBindDialog) {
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
    ASSERT_TRUE(Settings::getInstance().setForRun(*Settings::find(Settings::TRIAL_TIMER), Settings::ON).ok());
    GameGraphLayer* screen = tour->playTheFirstLevel();
    ASSERT_NE(screen, nullptr);
    ASSERT_NE(screen->getTimeTrial(), nullptr);
    ASSERT_NE(screen->getTimeTrial()->getTimer(), nullptr);
    // A checkpoint passed a second behind the best run: the split shows under the time.
    screen->getTimeTrial()->getTimer()->showSplit(600, 540);
    expectFits({screen->getGameStateLayer(), screen->getTimeTrial()});
}

TEST_P(ScreenTextFitTest, ThePauseScreen) {
    GameGraphLayer* screen = tour->playTheFirstLevel();
    ASSERT_NE(screen, nullptr);
    screen->enablePause();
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
    GameGraphLayer* screen = tour->playTheFirstLevel();
    ASSERT_NE(screen, nullptr);
    // Half a second in: far under the level's maker's time.
    screen->getGameInstance()->getProcessor()->stateChanged(StateReceiver::EXIT_REACHED, 0, 1, nullptr);
    stage.frames(3.0f);
    WinLayer* win = test::ScreenTour::childOf<WinLayer>(screen);
    ASSERT_NE(win, nullptr);
    ASSERT_NE(win->getMakersMark(), nullptr);
    expectFits({win});
}

TEST_P(ScreenTextFitTest, TheRecords) {
    PackInfo* pack = test::ScreenTour::keepTheFirstLevelsRun();
    ASSERT_NE(pack, nullptr);
    expectFits({tour->overTheBackdrop(RecordsLayer::create(*pack, {}))});
}

TEST_P(ScreenTextFitTest, TheLoseScreen) {
    GameGraphLayer* screen = tour->playTheFirstLevel();
    ASSERT_NE(screen, nullptr);
    screen->getLevelLayer()->pause();
    LoseLayer* lose = LoseLayer::create();
    scene->addChild(lose);
    stage.frames(1.0f);
    expectFits({lose});
}

TEST_P(ScreenTextFitTest, TheSecondChance) {
    GameGraphLayer* screen = tour->playTheFirstLevel();
    ASSERT_NE(screen, nullptr);
    screen->getLevelLayer()->pause();
    WatchVideoLayer* offer = WatchVideoLayer::create();
    scene->addChild(offer);
    stage.frames(1.0f);
    expectFits({offer});
}

TEST_P(ScreenTextFitTest, TheStore) {
    UserDataHandler::getInstance().setMoneyAmount(30000);
    expectFits({tour->overTheBackdrop(StoreZaziLayer::create())});
}

TEST_P(ScreenTextFitTest, TheAchievements) {
    UserDataHandler::getInstance().setInt("d_bubblecounter", 11, UserDataHandler::SHIFT);
    hub.notify("bubble");
    expectFits({tour->overTheBackdrop(AchievementsLayer::create())});
}

TEST_P(ScreenTextFitTest, TheEditor) {
    const std::string level = engine::KeyValueStore::getInstance().getDataFolder() + "/new.json";
    EditorLayer* editor = EditorLayer::create(level, {}, nullptr);
    scene->addChild(editor);
    stage.frames(0.5f);
    ASSERT_FALSE(editor->getStatus().empty());
    expectFits({editor});
}

TEST_P(ScreenTextFitTest, AnAchievementBanner) {
    ASSERT_NE(tour->playTheFirstLevel(), nullptr);
    NotificationLayerImpl* banners = NotificationLayerImpl::create();
    banners->setAnchorPoint(engine::Vec2(0, 0));
    scene->addChild(banners, NotificationLayerImpl::Z_ORDER);
    GameProcessManager::getInstance().setNotificationLayer(banners);
    for (int i = 0; i < 5; ++i) hub.notify("bubble");
    stage.frames(0.6f);
    expectFits({banners});
}

TEST_P(ScreenTextFitTest, AScreenUpTakesANewTextSizeAtOnceAsIfBuiltAtIt) {
    const auto textsOf = [](engine::Node* root) {
        std::vector<PlacedText> texts;
        collect(*root, texts);
        std::sort(texts.begin(), texts.end(), [](const PlacedText& a, const PlacedText& b) {
            return std::tie(a.text, a.box.origin.x, a.box.origin.y) < std::tie(b.text, b.box.origin.x, b.box.origin.y);
        });
        return texts;
    };
    const struct Screen {
        const char* name;
        std::function<engine::Node*(test::ScreenTour&)> open;
    } screens[] = {
        {"the menu", [](test::ScreenTour& way) { return way.openTheMenu(); }},
        {"a paused level",
         [this](test::ScreenTour& way) -> engine::Node* {
             GameGraphLayer* level = way.playTheFirstLevel();
             if (!level) return nullptr;
             level->enablePause();
             stage.frames(1.0f);
             return level;
         }},
    };
    const Setting& textSize = *Settings::find(Settings::TEXT_SIZE);
    for (const Screen& screen : screens) {
        SCOPED_TRACE(screen.name);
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
        const std::vector<PlacedText> expected = textsOf(builtAtTheSize);

        ASSERT_TRUE(Settings::getInstance().setForRun(textSize, "100").ok());
        engine::Node* changed = openAfresh();
        ASSERT_NE(changed, nullptr);
        ASSERT_TRUE(Settings::getInstance().setForRun(textSize, "150").ok());
        stage.frames(0.5f);
        const std::vector<PlacedText> actual = textsOf(changed);

        ASSERT_EQ(actual.size(), expected.size());
        for (std::size_t i = 0; i < actual.size(); ++i) {
            SCOPED_TRACE(expected[i].text);
            EXPECT_EQ(actual[i].text, expected[i].text);
            EXPECT_NEAR(actual[i].box.origin.x, expected[i].box.origin.x, 0.5f);
            EXPECT_NEAR(actual[i].box.origin.y, expected[i].box.origin.y, 0.5f);
            EXPECT_NEAR(actual[i].box.size.width, expected[i].box.size.width, 0.5f);
            EXPECT_NEAR(actual[i].box.size.height, expected[i].box.size.height, 0.5f);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(ShapesAndLanguages, ScreenTextFitTest,
                         ::testing::Combine(::testing::Values(Shape{960, 540}, Shape{640, 360}, Shape{1080, 1920}),
                                            ::testing::Values("en", "ru", "de", "fr", "es")),
                         [](const ::testing::TestParamInfo<std::tuple<Shape, const char*>>& info) {
                             const Shape shape = std::get<0>(info.param);
                             return std::to_string(shape.width) + "x" + std::to_string(shape.height) + "_" +
                                    std::get<1>(info.param);
                         });

}  // namespace
}  // namespace Tavrino
