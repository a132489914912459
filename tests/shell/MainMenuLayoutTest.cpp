/*
 * Builds the main menu at window shapes from portrait to ultra-wide and checks its controls as
 * boxes in scene units: no two may overlap and none may leave the screen. Each round sets the
 * surface size, shows the menu in the fixture's running scene, gathers the controls as named boxes
 * and hands them to one pairwise check. A shape is tried both as the size the menu is built at and
 * as one it is resized to. The list screens opened over the menu pass through the same check with
 * their window as one more box. The last test asks the layout for its choices directly, without a
 * scene.
 */
#include "shell/MainMenuLayout.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/Director.h"
#include "engine/ui/Button.h"
#include "progress/screens/AchievementsLayer.h"
#include "progress/screens/RecordsLayer.h"
#include "progress/screens/StoreZaziLayer.h"
#include "services/I18N.h"
#include "services/TextBundles.h"
#include "shell/GameResources.h"
#include "shell/LevelStrip.h"
#include "shell/MainMenuLayer.h"
#include "shell/MainMenuStatusBar.h"
#include "shell/ui/AbstractListWindow.h"
#include "shell/ui/CompositeLabel.h"
#include "tests/progress/support/TemporaryUserData.h"
#include "tests/shell/support/FixturePack.h"
#include "tests/support/RunningScene.h"

namespace Tavrino {
namespace {

using engine::Rect;
using engine::Size;
using engine::Vec2;

/// The node's content in the scene's units.
Rect worldBox(const engine::Node* node) {
    // Two opposite corners are enough for a node that is moved, scaled or mirrored, and min and
    // abs keep the size positive when it is mirrored. A rotated node would need all four corners.
    const Size size = node->getContentSize();
    const engine::AffineTransform toWorld = node->getNodeToWorldTransform();
    const Vec2 a = toWorld.apply(Vec2(0, 0)), b = toWorld.apply(Vec2(size.width, size.height));
    return Rect(std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y));
}

// The name serves only the failure messages; the check itself works on the box.
struct Control {
    std::string name;
    Rect box;
};

/// Half a unit of rounding is no overlap.
bool overlap(const Rect& a, const Rect& b) {
    // With one box ending at x = 100, a neighbour starting at 99.6 passes, as 99.6 + 0.5 is not
    // below 100; one starting at 99 counts as overlapping if the heights meet too.
    constexpr float SLACK = 0.5f;
    return a.getMinX() + SLACK < b.getMaxX() && b.getMinX() + SLACK < a.getMaxX() && a.getMinY() + SLACK < b.getMaxY() &&
           b.getMinY() + SLACK < a.getMaxY();
}

// The screen's size is read when this is called, so the surface must already have its final size.
// Failures do not stop the loops: one run reports each bad control and pair.
void expectApartAndOnScreen(const std::vector<Control>& controls) {
    const Rect screen(Vec2(0, 0), engine::Director::getInstance().getVisibleSize());
    for (std::size_t i = 0; i < controls.size(); ++i) {
        const Rect& box = controls[i].box;
        EXPECT_TRUE(box.getMinX() >= -0.5f && box.getMinY() >= -0.5f && box.getMaxX() <= screen.getMaxX() + 0.5f &&
                    box.getMaxY() <= screen.getMaxY() + 0.5f)
            << controls[i].name << " leaves the screen";
        // Starting at i + 1 takes each pair once and keeps a box from being compared with itself.
        for (std::size_t j = i + 1; j < controls.size(); ++j) {
            EXPECT_FALSE(overlap(box, controls[j].box)) << controls[i].name << " overlaps " << controls[j].name;
        }
    }
}

class MainMenuLayoutTest : public TemporaryUserData {
protected:
    // Resources and the English texts are loaded before a test builds its menu, since the width of
    // a label, and so its box, depends on both.
    void SetUp() override {
        TemporaryUserData::SetUp();
        GameResources::load();
        loadTextBundles(Loc::I18N::getInstance(), "en");
    }

    // The scene holds the menu and the caller gets a plain pointer, good until removeFromParent.
    // The half second of frames lets the strip come to rest, so that its boxes are measured where
    // they stay.
    MainMenuLayer* showMenu() {
        MainMenuLayer* menu = MainMenuLayer::create();
        stage.scene->addChild(menu);
        menu->setPackSpec(test::packOf(test::firstOpened(12, 5)));
        stage.frames(0.5f);
        return menu;
    }

    /// The menu's buttons, its money and its keys, each a box of its own.
    static std::vector<Control> barControls(const MainMenuLayer& menu) {
        std::vector<Control> controls = {{"store", worldBox(menu.getStoreButton())}};
        // The menu may have no sync button, so a null one is left out.
        if (menu.getSyncButton()) controls.push_back({"sync", worldBox(menu.getSyncButton())});
        const std::vector<engine::Node*>& buttons = menu.getButtonsBar()->getChildren();
        for (engine::Node* button : buttons) {
            // The store and sync buttons are already listed; a second entry would overlap the
            // first and fail the check.
            if (button != menu.getStoreButton() && button != menu.getSyncButton()) {
                controls.push_back({"round button", worldBox(button)});
            }
        }
        // A picture and its count are joined into one box, so the two may touch each other.
        // Indices 0 and 2 rely on the bar's child order of coin, money, key. Money and keys must
        // also stay the last two entries here, because the list screens' test keeps just those.
        const MainMenuStatusBar& status = *menu.getStatusBar();
        const std::vector<engine::Node*>& parts = status.getChildren();
        controls.push_back({"money", worldBox(parts[0]).unionWithRect(worldBox(status.getMoneyLabel()))});
        controls.push_back({"keys", worldBox(parts[2]).unionWithRect(worldBox(status.getKeyLabel()))});
        return controls;
    }

    /// The strip in rows is one box; a row of tiles shows the tile it settled on.
    static Control stripControl(const MainMenuLayer& menu) {
        const LevelStrip& strip = *menu.getScroll();
        if (strip.getArrangement() == LevelStrip::Arrangement::ROWS) return {"strip", worldBox(&strip)};
        // Calling back() needs a non-empty list, so the pack set in showMenu must have at least
        // one opened level.
        return {"last opened tile", worldBox(strip.getOpenedTiles().back())};
    }

    // As a member it is built before SetUp runs and goes only after TearDown, so the scene is
    // there for the whole test.
    test::RunningScene stage;
};

struct Shape {
    const char* name;
    Size surface;
};
// Width to height runs from 0.56 (1080x1920) through 1 and 1.33 to 1.78, 2.37 and 2.4.
const Shape SHAPES[] = {
    {"640x360", {640, 360}}, {"1080x1920", {1080, 1920}}, {"2560x1080", {2560, 1080}}, {"3840x1600", {3840, 1600}},
    {"720x720", {720, 720}}, {"1440x1080", {1440, 1080}},
};

TEST_F(MainMenuLayoutTest, NoTwoControlsOfTheMenuOverlapAndAllAreOnScreenWhetherBuiltOrResizedAtAShape) {
    for (const Shape& shape : SHAPES) {
        for (const bool resized : {false, true}) {
            SCOPED_TRACE(std::string(shape.name) + (resized ? " after a resize" : " as built"));
            engine::Director::getInstance().setSurfaceSize(resized ? Size(960, 540) : shape.surface);
            MainMenuLayer* menu = showMenu();
            // Nothing runs a frame between this resize and the measuring, so the menu must lay
            // itself out within the call. For 1080x1920 it goes from the wide 960x540 straight to
            // a tall window.
            if (resized) engine::Director::getInstance().setSurfaceSize(shape.surface);
            std::vector<Control> controls = barControls(*menu);
            controls.push_back(stripControl(*menu));
            expectApartAndOnScreen(controls);
            // Without this the next round's menu would share the scene with this one.
            menu->removeFromParent();
        }
    }
}

TEST_F(MainMenuLayoutTest, TheStoreAchievementsAndRecordsKeepTheirHeaderClearOfTheMenusCountsAtEveryShape) {
    for (const Shape& shape : SHAPES) {
        for (const char* listed : {"store", "achievements", "records"}) {
            // As a std::string the name is compared by its characters; comparing the char pointers
            // would not do that.
            const std::string name = listed;
            for (const bool resized : {false, true}) {
                SCOPED_TRACE(std::string(shape.name) + " " + name + (resized ? " after a resize" : " as built"));
                engine::Director::getInstance().setSurfaceSize(resized ? Size(960, 540) : shape.surface);
                MainMenuLayer* menu = showMenu();
                AbstractListWindow* window = nullptr;
                if (name == "store") {
                    StoreZaziLayer* screen = StoreZaziLayer::create();
                    menu->addChild(screen, MainMenuLayer::UI_FOREGROUND);
                    window = screen->getListWindow();
                } else if (name == "records") {
                    RecordsLayer* screen = RecordsLayer::create(*test::packOf(test::firstOpened(12, 5)), {});
                    menu->addChild(screen, MainMenuLayer::STATUS_FOREGROUND);
                    window = screen->getListWindow();
                } else {
                    AchievementsLayer* screen = AchievementsLayer::create();
                    menu->addChild(screen, MainMenuLayer::STATUS_FOREGROUND);
                    window = screen->getListWindow();
                }
                stage.frames(0.5f);
                if (resized) engine::Director::getInstance().setSurfaceSize(shape.surface);
                // The window rests with its bottom edge just under the screen's, by design.
                Rect box = worldBox(window);
                // The hidden strip at the bottom is cut off while the top edge stays put. With a
                // drop of 6, a box from y = -6 with height 300 becomes one from 0 with height 294,
                // and its top is 294 both times.
                const float drop = ListScreenLayout::REST_DROP * window->getScale();
                box.origin.y += drop;
                box.size.height -= drop;
                std::vector<Control> controls = barControls(*menu);
                // Under the dimmer the buttons may lie behind the window; the counts, drawn
                // over it, may not.
                controls.erase(controls.begin(), controls.end() - 2);
                // Only the money and the keys are left in the list by now, so the window is
                // checked against those two and the screen's edges.
                controls.push_back({"window", box});
                expectApartAndOnScreen(controls);
                const Rect header = worldBox(window->getHeader());
                // It is the header's middle that must lie above the band's lower edge, with the
                // band scaled as the window is.
                EXPECT_GT(header.getMidY(), box.getMaxY() - AbstractListWindow::HEADER_BAND * window->getScale())
                    << "the header stays in its band at the window's top";
                menu->removeFromParent();
            }
        }
    }
}

TEST(MainMenuLayout, EachShapeOfWindowGetsItsOwnLayout) {
    // All heights are 720, so the width alone decides: ratios of about 1.78, 2.37, 1 and 0.67.
    // Only the tall case puts the strip in rows.
    const struct Case {
        Size scaled;
        MainMenuLayout::Shape shape;
        LevelStrip::Arrangement strip;
    } cases[] = {
        {{1280, 720}, MainMenuLayout::Shape::WIDE, LevelStrip::Arrangement::ROW},
        {{1707, 720}, MainMenuLayout::Shape::VERY_WIDE, LevelStrip::Arrangement::ROW},
        {{720, 720}, MainMenuLayout::Shape::SQUARE, LevelStrip::Arrangement::ROW},
        {{480, 720}, MainMenuLayout::Shape::TALL, LevelStrip::Arrangement::ROWS},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scaled.width);
        const MainMenuLayout layout = MainMenuLayout::forScreen(c.scaled);
        EXPECT_EQ(layout.shape, c.shape);
        EXPECT_EQ(layout.strip, c.strip);
        EXPECT_FLOAT_EQ(layout.barsScale, 1);
    }
    // The 480 wide case above still has a scale of exactly 1, so the shrinking has to begin
    // somewhere below that width.
    EXPECT_LT(MainMenuLayout::forScreen(Size(405, 720)).barsScale, 1) << "a phone's portrait window shrinks the bars";
}

}  // namespace
}  // namespace Tavrino
