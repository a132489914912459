#pragma once

#include <gtest/gtest.h>

#include <cxxabi.h>

#include <algorithm>
#include <cstdlib>
#include <initializer_list>
#include <optional>
#include <string>
#include <typeinfo>
#include <vector>

#include "engine/base/Director.h"
#include "engine/platform/Language.h"
#include "engine/scene/ClipNode.h"
#include "engine/scene/Label.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widget.h"
#include "progress/GameProcessManager.h"
#include "services/Seeing.h"
#include "services/Settings.h"
#include "services/TextBundles.h"
#include "shell/ui/AbstractWindow.h"
#include "shell/ui/UIElementContainer.h"
#include "tests/progress/screens/support/ScreenTestSupport.h"

namespace Tavrino::test {

/// What a screen is checked at: a window shape in pixels, a language and a text size (percent).
struct FitCase {
    int width;
    int height;
    const char* language;
    const char* textSize;
};

/// One text or control on screen: what it is and the box it covers in scene units, cut by the
/// clips round it.
struct Placed {
    std::string what;
    const engine::Node* node;
    engine::Rect box;
    /// The window or button it is drawn on; none for one on the screen itself.
    std::optional<engine::Rect> panel;
    /// In a list the player scrolls through: it may lie outside the window.
    bool scrolls = false;
    /// A control that draws nothing, only takes the taps on what it lies over (a count).
    bool drawsNothing = false;
};

/// Every screen's texts and controls at each text size, on a small wide window, a smaller one, a
/// portrait one and a very wide one: no text or control covers another, each lies inside the
/// window (or in a list the player scrolls), and one on a window, a button or a list's cell lies
/// inside it. A control's own texts and pictures are its own: they may lie on it.
class ScreenFit : public ProgressScreenTest, public ::testing::WithParamInterface<FitCase> {
public:
    /// Texts and controls may touch by this much, in design units: the line boxes of
    /// neighbouring rows meet where their letters never do.
    static constexpr float TOUCH = 2;

    /// All five languages at the largest text size, where words are longest; the longest
    /// two at the smaller sizes, where a layout of its own may still be chosen.
    static std::vector<FitCase> cases(std::initializer_list<const char*> textSizes = {"100", "125", "150"}) {
        static constexpr struct {
            int width;
            int height;
        } shapes[] = {
            {960, 540},
#if !TAVRINO_SCREEN_TOURS_AT_ONE_SHAPE
            {640, 360}, {1080, 1920}, {2560, 1080},
#endif
        };
        std::vector<FitCase> all;
        for (const char* textSize : textSizes) {
            const bool largest = std::string(textSize) == "150";
            for (const auto& shape : shapes) {
                for (const char* language : {"en", "ru", "de", "fr", "es"}) {
                    if (largest || language == std::string("ru") || language == std::string("de")) {
                        all.push_back({shape.width, shape.height, language, textSize});
                    }
                }
            }
        }
        return all;
    }
    static std::string nameOf(const ::testing::TestParamInfo<FitCase>& info) {
        return std::to_string(info.param.width) + "x" + std::to_string(info.param.height) + "_" +
               info.param.language + "_" + info.param.textSize;
    }

    static engine::Rect worldBox(const engine::Node& node) {
        const engine::Size& size = node.getContentSize();
        return node.getNodeToWorldTransform().apply(engine::Rect(0, 0, size.width, size.height));
    }

    /// The texts shown under `node`, the lines themselves.
    static void collectTexts(const engine::Node& node, std::vector<Placed>& out) {
        if (!node.isVisible()) return;
        if (const auto* label = dynamic_cast<const engine::Label*>(&node)) {
            if (!label->getString().empty() && label->hasFont() && isShown(*label) && !isCoveredByACopy(*label)) {
                // An outline is a rim round the letters, and a text area's empty room is no
                // room the text takes.
                place("\"" + label->getString() + "\"", *label,
                      label->getNodeToWorldTransform().apply(label->getLayout().getTextBox()), out);
            }
        }
        for (const engine::Node* child : node.getChildren()) collectTexts(*child, out);
    }

    /// The controls shown under `node`: every widget that hears touches. A list that scrolls
    /// is the room its rows move in, not a control beside them.
    static void collectControls(const engine::Node& node, std::vector<Placed>& out) {
        if (!node.isVisible()) return;
        const auto* widget = dynamic_cast<const engine::Widget*>(&node);
        if (widget && widget->isTouchEnabled() && !dynamic_cast<const engine::ScrollView*>(widget) && isShown(*widget)) {
            place(describeControl(*widget), *widget, worldBox(*widget), out);
            if (!out.empty() && out.back().node == widget) {
                out.back().drawsNothing = typeid(*widget) == typeid(engine::Widget) && widget->getChildren().empty();
            }
        }
        for (const engine::Node* child : node.getChildren()) collectControls(*child, out);
    }

protected:
    void SetUp() override {
        ProgressScreenTest::SetUp();
        const FitCase& fit = GetParam();
        ASSERT_TRUE(Settings::getInstance().setForRun(*Settings::find(Settings::LANGUAGE), fit.language).ok());
        ASSERT_TRUE(Settings::getInstance().setForRun(*Settings::find(Settings::TEXT_SIZE), fit.textSize).ok());
        Seeing::applyTextSize();
        engine::Director::getInstance().setSurfaceSize(engine::Size(fit.width, fit.height));
        scene = engine::Scene::create();
        engine::Director::getInstance().runWithScene(scene);
    }
    void TearDown() override {
        GameProcessManager::getInstance().setNotificationLayer(nullptr);
        Settings::getInstance().clearRunValues();
        Seeing::applyTextSize();
        engine::Language::setOverride("");
        loadTextBundles(Loc::I18N::getInstance(), "en");
        ProgressScreenTest::TearDown();
    }

    /// Fails for every two texts or controls under `roots` that cover each other (but a control
    /// and what lies on it) and for every one outside the window or its panel. A rolling
    /// screen's are held to the window's width only.
    void expectFits(std::initializer_list<engine::Node*> roots, bool rolls = false) {
        const engine::Director& director = engine::Director::getInstance();
        const engine::Rect window(director.getVisibleOrigin().x, director.getVisibleOrigin().y,
                                  director.getVisibleSize().width, director.getVisibleSize().height);
        std::vector<Placed> all;
        for (engine::Node* root : roots) {
            ASSERT_NE(root, nullptr);
            collectTexts(*root, all);
        }
        ASSERT_FALSE(all.empty()) << "no text was found on the screen";
        const std::size_t texts = all.size();
        for (engine::Node* root : roots) collectControls(*root, all);
        for (std::size_t i = 0; i < all.size(); ++i) {
            if (!all[i].scrolls) {
                EXPECT_TRUE(inside(all[i].box, window, rolls)) << describe(all[i]) << " leaves the window";
            }
            if (all[i].panel) {
                EXPECT_TRUE(inside(all[i].box, *all[i].panel, false))
                    << describe(all[i]) << " leaves its panel at " << describe(*all[i].panel);
            }
            for (std::size_t j = i + 1; j < all.size(); ++j) {
                // A text on a control is the control's own; two texts are never one another's.
                if (j >= texts && (isWithin(*all[i].node, *all[j].node) || isWithin(*all[j].node, *all[i].node))) continue;
                if (i < texts && j >= texts && all[j].drawsNothing) continue;
                EXPECT_FALSE(overlap(all[i].box, all[j].box)) << describe(all[i]) << " covers " << describe(all[j]);
            }
        }
    }

    engine::Scene* scene = nullptr;

private:
    static bool isShown(const engine::Node& node) {
        for (const engine::Node* each = &node; each; each = each->getParent()) {
            if (!each->isVisible() || each->getDisplayedOpacity() == 0) return false;
        }
        return true;
    }
    static bool isWithin(const engine::Node& node, const engine::Node& holder) {
        for (const engine::Node* each = &node; each; each = each->getParent()) {
            if (each == &holder) return true;
        }
        return false;
    }

    /// The copies of a title stacked under one node are one text: only the top one counts.
    static bool isCoveredByACopy(const engine::Label& label) {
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

    static std::optional<engine::Rect> intersection(const engine::Rect& a, const engine::Rect& b) {
        const float left = std::max(a.getMinX(), b.getMinX()), right = std::min(a.getMaxX(), b.getMaxX());
        const float bottom = std::max(a.getMinY(), b.getMinY()), top = std::min(a.getMaxY(), b.getMaxY());
        if (right <= left || top <= bottom) return std::nullopt;
        return engine::Rect(left, bottom, right - left, top - bottom);
    }

    /// The part of `box` inside every clip round `node`; empty when a clip hides it all. A list
    /// that scrolls shows each of its rows once the player scrolls to it: its own clip counts for
    /// nothing, and `scrolls` says the box may lie outside the window.
    static std::optional<engine::Rect> clipped(const engine::Node& node, engine::Rect box, bool& scrolls) {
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

    /// The box of the window, button or cell `node` lies on. A list that scrolls comes first
    /// for a row in it: the row must lie across it, however far along it scrolls.
    static std::optional<engine::Rect> panelOf(const engine::Node& node) {
        for (const engine::Node* each = node.getParent(); each; each = each->getParent()) {
            if (dynamic_cast<const engine::Button*>(each) || dynamic_cast<const AbstractWindow*>(each) ||
                dynamic_cast<const UIElementContainer*>(each)) {
                return worldBox(*each);
            }
            if (const auto* list = dynamic_cast<const engine::ScrollView*>(each)) {
                constexpr float ENDLESS = 1e6f;
                engine::Rect room = worldBox(*list);
                const engine::ScrollView::Direction along = list->getDirection();
                if (along == engine::ScrollView::Direction::VERTICAL || along == engine::ScrollView::Direction::BOTH) {
                    room = engine::Rect(room.getMinX(), -ENDLESS, room.size.width, 2 * ENDLESS);
                }
                if (along == engine::ScrollView::Direction::HORIZONTAL || along == engine::ScrollView::Direction::BOTH) {
                    room = engine::Rect(-ENDLESS, room.getMinY(), 2 * ENDLESS, room.size.height);
                }
                return room;
            }
        }
        return std::nullopt;
    }

    static void place(std::string what, const engine::Node& node, const engine::Rect& box, std::vector<Placed>& out) {
        bool scrolls = false;
        if (const std::optional<engine::Rect> seen = clipped(node, box, scrolls)) {
            out.push_back({std::move(what), &node, *seen, panelOf(node), scrolls});
        }
    }

    /// A control by the first of its texts, else by its kind.
    static std::string describeControl(const engine::Widget& widget) {
        std::vector<Placed> texts;
        collectTexts(widget, texts);
        int status = 0;
        char* kind = abi::__cxa_demangle(typeid(widget).name(), nullptr, nullptr, &status);
        std::string what = status == 0 && kind ? kind : typeid(widget).name();
        std::free(kind);
        return what + (texts.empty() ? "" : " " + texts.front().what);
    }

    static bool overlap(const engine::Rect& a, const engine::Rect& b) {
        return std::min(a.getMaxX(), b.getMaxX()) - std::max(a.getMinX(), b.getMinX()) > TOUCH &&
               std::min(a.getMaxY(), b.getMaxY()) - std::max(a.getMinY(), b.getMinY()) > TOUCH;
    }
    static bool inside(const engine::Rect& box, const engine::Rect& room, bool acrossOnly) {
        const bool across = box.getMinX() >= room.getMinX() - TOUCH && box.getMaxX() <= room.getMaxX() + TOUCH;
        return across &&
               (acrossOnly || (box.getMinY() >= room.getMinY() - TOUCH && box.getMaxY() <= room.getMaxY() + TOUCH));
    }
    static std::string describe(const engine::Rect& box) {
        return "(" + std::to_string(box.getMinX()) + ", " + std::to_string(box.getMinY()) + ") " +
               std::to_string(box.size.width) + " x " + std::to_string(box.size.height);
    }
    static std::string describe(const Placed& placed) { return placed.what + " at " + describe(placed.box); }
};

}  // namespace Tavrino::test
