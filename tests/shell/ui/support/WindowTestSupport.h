#pragma once

#include "services/I18N.h"
#include "shell/ui/AbstractWindow.h"
#include "shell/ui/TTUSizing.h"
#include "shell/ui/TypicalAbstractWindowLayer.h"
#include "tests/support/RunningScene.h"

namespace Tavrino::test {

/// The common and the credits texts in English, loaded once into the game's registry as the
/// start-up does.
inline void loadGameTexts() {
    (void)Loc::I18N::getInstance().loadBundleOrEmpty(Loc::I18N::COMMON, "data/i18n/common", "en");
    (void)Loc::I18N::getInstance().loadBundleOrEmpty(Loc::I18N::CREDITS, "data/i18n/credits", "en");
}

/// The smallest secondary screen: a 510 × 400 window that slides in at once and a dismissal
/// that counts itself and removes the screen.
class SampleScreen : public TypicalAbstractWindowLayer {
public:
    static SampleScreen* create() { return engine::createNode<SampleScreen>(); }
    bool init() override {
        if (!TypicalAbstractWindowLayer::init()) return false;
        AbstractWindow* window = AbstractWindow::create();
        window->setContentSize(engine::Size(510, 400));
        window->setScale(TTU::getInterfaceScale());
        window->setHeader("Sample");
        setWindow(window);
        showScreen();
        return true;
    }
    void hideScreen() override {
        ++dismissals;
        TypicalAbstractWindowLayer::hideScreen([this] { removeFromParent(); });
    }
    using TypicalAbstractWindowLayer::hideScreen;

    int dismissals = 0;
};

/// A point on the screen that no window of the tests covers: the bottom-left corner.
inline engine::Vec2 besideTheWindow() { return engine::Vec2(20, 20); }

}  // namespace Tavrino::test
