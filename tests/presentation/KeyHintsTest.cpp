/*
 * Checks the row of hints that names the controls for a few actions. The first test asks
 * controlsOf() directly which names a hint gets for the keyboard or a given pad, with and without
 * rebinding. The others create the whole node, which follows the shared event dispatcher: the kind
 * of input last used decides whether the row is there, and for which pad.
 */
#include "presentation/KeyHints.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/Director.h"
#include "engine/base/EventDispatcher.h"
#include "engine/core/RefPtr.h"
#include "services/I18N.h"
#include "services/Settings.h"
#include "services/TextBundles.h"
#include "tests/support/RunningScene.h"

namespace Tavrino {
namespace {

using Action = Bindings::Action;
using Names = std::vector<std::string>;

const KeyHints::Hint RESUME{{Action::BACK}, "Continue"};
// One hint may cover several actions under a single text, here both directions of a menu.
const KeyHints::Hint NAVIGATE{{Action::MENU_UP, Action::MENU_DOWN}, "HintNavigate"};
const KeyHints::Hint SELECT{{Action::PRESS}, "ActionPress"};

TEST(KeyHints, NamesThePlayersOwnKeysOrThePadsOwnButtons) {
    loadTextBundles(Loc::I18N::getInstance(), "en");
    Settings& settings = Settings::getInstance();
    const struct Case {
        const char* name;
        std::vector<std::pair<const char*, const char*>> bindings;
        // Empty for the keyboard.
        std::optional<engine::PadFamily> pad;
        Names resume, navigate, select;
    } cases[] = {
        {"the keyboard", {}, std::nullopt, {"Esc"}, {"\u2191", "\u2193"}, {"Enter"}},
        {"rebound keys", {{"controls.back", "Q"}, {"controls.up", "W"}}, std::nullopt, {"Q"}, {"W", "\u2193"},
         {"Enter"}},
        {"an Xbox pad", {}, engine::PadFamily::XBOX, {"B"}, {"d-pad"}, {"A"}},
        {"a PlayStation pad", {}, engine::PadFamily::PLAYSTATION, {"\u25CB"}, {"d-pad"}, {"\u2715"}},
        // Off the d-pad, the buttons are named one by one.
        {"a rebound pad", {{"controls.up-button", "Y"}}, engine::PadFamily::XBOX, {"B"}, {"Y", "\u2193"}, {"A"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (const auto& [setting, value] : c.bindings) ASSERT_TRUE(settings.setForRun(*Settings::find(setting), value).ok());
        EXPECT_EQ(KeyHints::controlsOf(RESUME, c.pad), c.resume);
        // Up and down give two names on the keyboard but fold into one "d-pad" on a pad, as long
        // as both are still bound there.
        EXPECT_EQ(KeyHints::controlsOf(NAVIGATE, c.pad), c.navigate);
        EXPECT_EQ(KeyHints::controlsOf(SELECT, c.pad), c.select);
        // The settings are one shared object, so rebound controls would otherwise carry over into
        // the next case and later tests.
        settings.clearRunValues();
    }
}

TEST(KeyHints, FollowsTheInputInUseAndStaysAwayForThePointer) {
    loadTextBundles(Loc::I18N::getInstance(), "en");
    test::RunningScene stage;
    engine::RefPtr<KeyHints> hints = KeyHints::create({RESUME, NAVIGATE, SELECT}, 500);
    stage.scene->addChild(hints.get());
    engine::EventDispatcher& input = engine::Director::getInstance().getEventDispatcher();
    const struct Case {
        const char* name;
        std::function<void()> use;
        bool shown;
        std::optional<engine::PadFamily> pad;
    } cases[] = {
        {"a key", [&] { input.dispatchKey(engine::KeyCode::DOWN_ARROW, true); }, true, std::nullopt},
        {"a PlayStation pad",
         [&] { input.dispatchPadKey(engine::KeyCode::PAD_DOWN, true, engine::PadFamily::PLAYSTATION); }, true,
         engine::PadFamily::PLAYSTATION},
        {"a tap", [&] { test::RunningScene::tapAt(engine::Vec2(10, 10)); }, false, std::nullopt},
        {"an Xbox pad", [&] { input.dispatchPadKey(engine::KeyCode::BUTTON_A, true, engine::PadFamily::XBOX); }, true,
         engine::PadFamily::XBOX},
    };
    // All cases use the same node in this order, so each one tests a switch: from keys to a pad,
    // from the pad to nothing, and from nothing back to a row.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.use();
        // The checks come after a frame, which gives the row its chance to change.
        stage.frame();
        EXPECT_EQ(hints->isShown(), c.shown);
        EXPECT_EQ(hints->getShownPad(), c.pad);
        // When the hints stay away, the row is taken out altogether, not just made invisible.
        EXPECT_EQ(hints->getChildrenCount(), c.shown ? 1u : 0u);
        // Release what was pressed, so the next case starts from nothing held.
        input.dispatchKey(engine::KeyCode::DOWN_ARROW, false);
    }
}

TEST(KeyHints, ALongRowIsDrawnSmallerToKeepWithinItsWidth) {
    loadTextBundles(Loc::I18N::getInstance(), "en");
    test::RunningScene stage;
    // Makes a key the last input before the hints are created, whatever an earlier test used,
    // since the row is expected at once, without a frame.
    engine::Director::getInstance().getEventDispatcher().dispatchKey(engine::KeyCode::DOWN_ARROW, true);
    engine::Director::getInstance().getEventDispatcher().dispatchKey(engine::KeyCode::DOWN_ARROW, false);
    for (const float width : {2000.0f, 120.0f}) {
        SCOPED_TRACE(width);
        engine::RefPtr<KeyHints> hints = KeyHints::create({RESUME, NAVIGATE, SELECT}, width);
        ASSERT_EQ(hints->getChildrenCount(), 1u);
        const engine::Node* row = hints->getChildren().front();
        float right = 0;
        // Piece boxes are in the row's own space, before its scale, so the furthest right edge is
        // the unscaled width.
        for (const engine::Node* piece : row->getChildren()) right = std::max(right, piece->getBoundingBox().getMaxX());
        EXPECT_LE(right * row->getScale(), width + 0.01f);
        // The row starts half its drawn width to the left: pieces reaching 300 at a scale of 0.4
        // are drawn 120 wide and start at -60.
        EXPECT_NEAR(row->getPositionX(), -right * row->getScale() / 2, 0.5f) << "centred";
    }
}

}  // namespace
}  // namespace Tavrino
