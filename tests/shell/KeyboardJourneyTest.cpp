/*
 * Plays the whole game by keyboard, from the title through the menu, its windows, the store, a
 * level and its pause, and back to the menu. The fixture starts the real game in a running scene;
 * each step presses a key, lets time pass, then walks the scene's nodes to find which widget shows
 * the focus. The steps form one journey: each starts from the focus that the one before it left,
 * so their order cannot be changed freely. Widgets are looked up afresh at each step, because
 * windows come and go along the way.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "engine/base/Director.h"
#include "engine/base/EventDispatcher.h"
#include "engine/ui/Button.h"
#include "engine/ui/FocusNavigator.h"
#include "engine/ui/Widget.h"
#include "game_screen/GameGraphLayer.h"
#include "presentation/PauseLayer.h"
#include "progress/GameProcessManager.h"
#include "progress/NotificationLayer.h"
#include "progress/Perk.h"
#include "progress/PerkHolder.h"
#include "progress/ZaziSkin.h"
#include "progress/ZaziSkinHolder.h"
#include "progress/screens/AchievementsLayer.h"
#include "progress/screens/StoreZaziLayer.h"
#include "services/I18N.h"
#include "services/PlatformDepended.h"
#include "services/TextBundles.h"
#include "shell/IntroLayer.h"
#include "shell/LevelStrip.h"
#include "shell/MainMenuLayer.h"
#include "shell/RootLayer.h"
#include "shell/TavrinoGame.h"
#include "shell/ui/CommonButton.h"
#include "shell/ui/ConfirmationWindow.h"
#include "shell/ui/PreferencesLayer.h"
#include "tests/progress/support/TemporaryUserData.h"
#include "tests/support/RunningScene.h"

namespace Tavrino {
namespace {

using engine::KeyCode;

// Sends the key down and up with no frame in between. Letting the screens react over time is left
// to the caller.
void press(KeyCode key) {
    engine::EventDispatcher& dispatcher = engine::Director::getInstance().getEventDispatcher();
    dispatcher.dispatchKey(key, true);
    dispatcher.dispatchKey(key, false);
}

/// Every widget of the scene that shows the focus; the player must see exactly one.
void collectFocused(engine::Node* node, std::vector<engine::Widget*>& found) {
    // A hidden node ends the walk for everything under it, so a focus kept by a hidden menu is not
    // counted as seen.
    if (!node->isVisible()) return;
    if (auto* widget = dynamic_cast<engine::Widget*>(node); widget && widget->isFocused()) found.push_back(widget);
    for (engine::Node* child : node->getChildren()) collectFocused(child, found);
}

// Searches depth first, the node itself before its children, and gives null when there is no such
// screen. Unlike collectFocused it does not look at visibility, so it finds hidden screens too.
template <typename Screen>
Screen* findIn(engine::Node* node) {
    if (auto* screen = dynamic_cast<Screen*>(node)) return screen;
    for (engine::Node* child : node->getChildren()) {
        if (Screen* found = findIn<Screen>(child)) return found;
    }
    return nullptr;
}

/// One step of the journey: a key (NONE: only time passes), then the widget that must be the
/// one focused on screen.
struct Step {
    const char* what;
    KeyCode key;
    // A function and not a pointer, because the expected widget may not exist until the key has
    // opened its window.
    std::function<engine::Widget*()> focused;
};

/// The whole game in its scene, played with nothing but keys from the title onwards.
class KeyboardJourneyTest : public TemporaryUserData {
protected:
    void SetUp() override {
        TemporaryUserData::SetUp();
        // The texts are loaded before the game is set up, so that they are there for screens built
        // from then on.
        loadTextBundles(Loc::I18N::getInstance(), "en");
        game.init();
        engine::Director::getInstance().runWithScene(game.getMainScene());
        scene = game.getMainScene();
    }
    void TearDown() override {
        // These two singletons outlive the game, which is destroyed with the fixture only after
        // TearDown, so what they were given is taken back first.
        PlatformDepended::getInstance().setDefaultEscapeKeyAction(nullptr);
        GameProcessManager::getInstance().setNotificationLayer(nullptr);
        TemporaryUserData::TearDown();
    }

    // Null while there is no root layer in the running scene. The helpers below use the result
    // unchecked, so they may be called only once the menu exists.
    MainMenuLayer* menu() const {
        RootLayer* root = RootLayer::findInRunningScene();
        return root ? root->getMainMenuLayer() : nullptr;
    }
    // Asks the navigator itself. A step that expects this widget does not say which button it is,
    // only that the focus seen on screen is the one the navigator holds.
    engine::Widget* menuFocus() const { return menu()->getFocus()->getFocused(); }
    // Needs at least one opened level, as the last of an empty list cannot be taken.
    engine::Widget* lastTile() const { return menu()->getScroll()->getOpenedTiles().back(); }
    // Counts from the right end: 0 is the last button, and with five buttons 1 gives index 3. The
    // argument must be below the number of buttons, or the unsigned subtraction wraps around.
    engine::Widget* barButton(std::size_t fromRight) const {
        const std::vector<engine::Widget*> bar = barButtons();
        return bar[bar.size() - 1 - fromRight];
    }
    /// The buttons of the top bar from left to right.
    std::vector<engine::Widget*> barButtons() const {
        std::vector<engine::Widget*> bar;
        for (engine::Node* child : menu()->getButtonsBar()->getChildren()) {
            if (auto* button = dynamic_cast<engine::Widget*>(child)) bar.push_back(button);
        }
        // Sorts by where the buttons are on screen, since the order of the children need not be
        // the order the player sees.
        std::sort(bar.begin(), bar.end(), [](engine::Widget* a, engine::Widget* b) {
            return test::RunningScene::centreOf(a).x < test::RunningScene::centreOf(b).x;
        });
        return bar;
    }
    template <typename Screen>
    Screen* screen() const {
        return findIn<Screen>(scene);
    }
    // The navigator must have at least one widget; the first in its list is the one a window is
    // expected to open on.
    engine::Widget* firstOf(engine::FocusNavigator* navigator) const { return navigator->getWidgets().front().get(); }

    // Failing an ASSERT in here leaves this method only, so the remaining steps of the list are
    // skipped while the calling test goes on.
    void play(const std::vector<Step>& steps) {
        for (const Step& step : steps) {
            SCOPED_TRACE(step.what);
            if (step.key != KeyCode::NONE) press(step.key);
            // Screens slide in and out; the focus must be right once they rest.
            stage.frames(0.6f);
            std::vector<engine::Widget*> shown;
            collectFocused(scene, shown);
            // Asked for only after the frames have run, when a window opened by the key is in the
            // scene.
            engine::Widget* expected = step.focused();
            ASSERT_NE(expected, nullptr);
            // Exactly one focus is required, so a step cannot describe a moment when nothing is
            // focused, such as play inside a level.
            ASSERT_EQ(shown.size(), 1u) << "one focus on screen";
            EXPECT_EQ(shown.front(), expected);
            bool ringed = false;
            // The ring is recognised as a child of the focused widget by its drawing order, so
            // another child at that same order would pass for it.
            for (engine::Node* child : shown.front()->getChildren()) {
                ringed |= child->getLocalZOrder() == engine::FocusNavigator::HIGHLIGHT_Z;
            }
            EXPECT_TRUE(ringed) << "the ring is drawn on it";
        }
    }

    // The order of these members matters: they are built from the top down and destroyed in
    // reverse. Each holder stands before the override that refers to it, and the game comes after
    // both overrides, so it is gone before they end.
    test::RunningScene stage;
    PerkHolder perks;
    PerkHolder::Override perksOverride{perks};
    ZaziSkinHolder skins;
    ZaziSkinHolder::Override skinsOverride{skins};
    TavrinoGame game;
    engine::Scene* scene = nullptr;
};

TEST_F(KeyboardJourneyTest, EveryScreenFromTheTitleOnCanBePlayedWithKeysAlone) {
    // The splash and the logo's arrival; then Enter on the title.
    stage.frames(2.5f);
    ASSERT_NE(findIn<IntroLayer>(scene), nullptr);
    press(KeyCode::ENTER);
    stage.frames(1.2f);
    // Must stop the test here, as the steps below use the menu without checking it for null.
    ASSERT_NE(menu(), nullptr) << "the title gave way to the menu";

    // The presses to the right in the middle only check that one ringed focus stays on screen; the
    // fifth must land on the last button. In the preferences the navigator's indexes are 0 for the
    // first button, 1 layout, 2 music, 3 sounds and 4 credits. Music and sounds share a row, so
    // Left and Right move between them.
    const std::vector<Step> menuAndItsWindows = {
        {"the menu starts on the last opened level", KeyCode::NONE, [this] { return lastTile(); }},
        {"up to the bar", KeyCode::UP_ARROW, [this] { return menuFocus(); }},
        {"and down to the strip again", KeyCode::DOWN_ARROW, [this] { return lastTile(); }},
        {"up again", KeyCode::UP_ARROW, [this] { return menuFocus(); }},
        {"along the bar to its right end", KeyCode::RIGHT_ARROW, [this] { return menuFocus(); }},
        {"", KeyCode::RIGHT_ARROW, [this] { return menuFocus(); }},
        {"", KeyCode::RIGHT_ARROW, [this] { return menuFocus(); }},
        {"", KeyCode::RIGHT_ARROW, [this] { return menuFocus(); }},
        {"the settings, at the right end", KeyCode::RIGHT_ARROW, [this] { return barButton(0); }},
        {"down from the far end of the bar reaches the strip", KeyCode::DOWN_ARROW, [this] { return lastTile(); }},
        {"and up goes back where it came from", KeyCode::UP_ARROW, [this] { return barButton(0); }},
        {"the settings open on their first button", KeyCode::ENTER,
         [this] { return firstOf(screen<PreferencesLayer>()->getFocus()); }},
        {"down to the layout", KeyCode::DOWN_ARROW, [this] { return screen<PreferencesLayer>()->getFocus()->getWidgets()[1].get(); }},
        {"down to the music, never past it", KeyCode::DOWN_ARROW, [this] { return screen<PreferencesLayer>()->getFocus()->getWidgets()[2].get(); }},
        {"right to the sounds", KeyCode::RIGHT_ARROW, [this] { return screen<PreferencesLayer>()->getFocus()->getWidgets()[3].get(); }},
        {"down to the credits", KeyCode::DOWN_ARROW, [this] { return screen<PreferencesLayer>()->getFocus()->getWidgets()[4].get(); }},
        {"up goes back to the sounds", KeyCode::UP_ARROW, [this] { return screen<PreferencesLayer>()->getFocus()->getWidgets()[3].get(); }},
        {"left to the music", KeyCode::LEFT_ARROW, [this] { return screen<PreferencesLayer>()->getFocus()->getWidgets()[2].get(); }},
        {"back: the focus is on the settings button again", KeyCode::ESCAPE, [this] { return barButton(0); }},
        {"left to the achievements", KeyCode::LEFT_ARROW, [this] { return barButton(1); }},
        {"the achievements open on their first entry", KeyCode::ENTER,
         [this] { return firstOf(screen<AchievementsLayer>()->getFocus()); }},
        {"down the list", KeyCode::DOWN_ARROW, [this] { return screen<AchievementsLayer>()->getFocus()->getWidgets()[1].get(); }},
        {"back on the achievements button", KeyCode::ESCAPE, [this] { return barButton(1); }},
        {"the quit question opens on its Yes", KeyCode::ESCAPE,
         [this] { return screen<ConfirmationWindow>()->getYesButton(); }},
        {"right to No", KeyCode::RIGHT_ARROW, [this] { return screen<ConfirmationWindow>()->getNoButton(); }},
        {"No: back on the achievements button", KeyCode::ENTER, [this] { return barButton(1); }},
    };
    play(menuAndItsWindows);
    // The quit question was answered with No, so nothing may have asked the game to end.
    EXPECT_FALSE(engine::Director::getInstance().isEndRequested());

    // To the store at the bar's left end.
    for (std::size_t i = 2; i < barButtons().size(); ++i) press(KeyCode::LEFT_ARROW);
    // The focus was on the second button from the right, so the loop above starts at 2 and presses
    // Left once for each button further left. With five buttons that is three presses, from index
    // 3 to 0. The first step presses nothing and only checks the arrival.
    const std::vector<Step> store = {
        {"the store button", KeyCode::NONE, [this] { return barButtons().front(); }},
        {"the store opens on its first goods", KeyCode::ENTER, [this] { return firstOf(screen<StoreZaziLayer>()->getFocus()); }},
        {"back on the store button", KeyCode::ESCAPE, [this] { return barButtons().front(); }},
    };
    play(store);

    play({{"down to the level", KeyCode::DOWN_ARROW, [this] { return lastTile(); }}});
    // Pressed directly and not through play, because a level shows no focus and play insists on
    // one.
    press(KeyCode::ENTER);
    stage.frames(1.0f);
    ASSERT_NE(screen<GameGraphLayer>(), nullptr);
    std::vector<engine::Widget*> shown;
    collectFocused(scene, shown);
    EXPECT_TRUE(shown.empty()) << "nothing of the hidden menu shows through the level";

    // The pause lists its buttons from Continue upwards, so each Up raises the index by one, to 4
    // for the menu. The first Enter opens that button's question and the second accepts its Yes.
    const std::vector<Step> pause = {
        {"the pause opens on Continue", KeyCode::ESCAPE, [this] { return firstOf(screen<PauseLayer>()->getFocus()); }},
        {"up to the settings", KeyCode::UP_ARROW, [this] { return screen<PauseLayer>()->getFocus()->getWidgets()[1].get(); }},
        {"up to more settings", KeyCode::UP_ARROW, [this] { return screen<PauseLayer>()->getFocus()->getWidgets()[2].get(); }},
        {"up to replay", KeyCode::UP_ARROW, [this] { return screen<PauseLayer>()->getFocus()->getWidgets()[3].get(); }},
        {"up to the menu", KeyCode::UP_ARROW, [this] { return screen<PauseLayer>()->getFocus()->getWidgets()[4].get(); }},
        {"its question opens on Yes", KeyCode::ENTER, [this] { return screen<ConfirmationWindow>()->getYesButton(); }},
        {"back in the menu, on the level played", KeyCode::ENTER, [this] { return lastTile(); }},
    };
    play(pause);
    // The search also finds hidden nodes, so null means that the level has left the scene and is
    // not merely out of sight.
    EXPECT_EQ(screen<GameGraphLayer>(), nullptr);
}

}  // namespace
}  // namespace Tavrino
