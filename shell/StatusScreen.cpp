/*
 * Shows a centred, outlined line of text over a dimmer and takes the touches that reach it. The
 * dimmer is built first because both the touch listener and the text hang on it. The methods below
 * use the two nodes without a check, so they need a successful init.
 */
#include "shell/StatusScreen.h"

#include "engine/base/Director.h"
#include "engine/base/Event.h"
#include "engine/base/EventDispatcher.h"
#include "engine/base/EventListener.h"
#include "engine/ui/Text.h"
#include "shell/ui/CommonBackground.h"
#include "shell/ui/TTUSizing.h"
#include "simulation/TTU.h"

namespace Tavrino {

StatusScreen* StatusScreen::create() { return engine::createNode<StatusScreen>(); }

bool StatusScreen::init() {
    if (!engine::Layer::init()) return false;
    dimmer_ = CommonBackground::create();
    addChild(dimmer_);

    auto* touches = engine::EventListenerTouchOneByOne::create();
    // Swallowing does not depend on clickable_: the flag only decides whether the tap also removes
    // the screen, and it is read at each touch, so it may change while the screen is up.
    touches->setSwallowTouches(true);
    touches->onTouchBegan = [this](engine::Touch*, engine::Event* event) {
        event->stopPropagation();
        // Whoever shows the screen holds it, so it outlives its removal here.
        if (clickable_) removeFromParent();
        return true;
    };
    engine::Director::getInstance().getEventDispatcher().addEventListenerWithSceneGraphPriority(touches, dimmer_);

    const engine::Size size = getContentSize();
    message_ = engine::Text::create("", "fonts/Neris-Black.otf", FONT_SIZE * TTU::getFontScale());
    message_->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    message_->setPosition(size.width / 2, size.height / 2);
    message_->setTextColor(engine::Color4B(255, 255, 255, 255));
    // Readable over the bright backdrop too, where the dimmer has not faded in.
    message_->enableOutline(engine::Color4B(0x4a, 0x2a, 0x17, 255), 2);
    dimmer_->addChild(message_);
    return true;
}

void StatusScreen::onVisibleSizeChanged(const engine::Size& visibleSize) {
    engine::Layer::onVisibleSizeChanged(visibleSize);
    message_->setPosition(visibleSize.width / 2, visibleSize.height / 2);
}

void StatusScreen::setText(const std::string& text) { message_->setString(text); }

void StatusScreen::setShouldBeShownImmediately(bool immediately) {
    // init leaves the dimmer at opacity 0 and starts no fade, so this is the way to have it dark
    // from the first frame.
    if (immediately) dimmer_->setAppeared(true);
}

}  // namespace Tavrino
