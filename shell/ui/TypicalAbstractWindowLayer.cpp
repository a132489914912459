/*
 * Runs the life of a screen made of a dimmer and one sliding window. After init, setWindow parks
 * the window out of sight and showScreen slides it in; a tap on the dimmer or the back handler
 * calls the virtual hideScreen, which slides it out. All these moves go through slideWindowTo,
 * which keeps a single tagged slide running and remembers its end function, so that a resize can
 * restart the slide towards a new target.
 */
#include "shell/ui/TypicalAbstractWindowLayer.h"

#include <algorithm>

#include "engine/action/ActionInstant.h"
#include "engine/action/ActionInterval.h"
#include "engine/action/MoveActions.h"
#include "engine/action/Sequence.h"
#include "engine/base/Director.h"
#include "engine/base/EventDispatcher.h"
#include "engine/base/EventListener.h"
#include "engine/core/RefPtr.h"
#include "engine/ui/FocusNavigator.h"
#include "services/Seeing.h"
#include "shell/ui/AbstractWindow.h"
#include "shell/ui/CommonBackground.h"
#include "shell/ui/FocusRing.h"

namespace Tavrino {

using engine::Vec2;

bool TypicalAbstractWindowLayer::init() {
    if (!engine::Layer::init()) return false;
    background_ = CommonBackground::create();
    if (!background_) return false;
    auto* dismiss = engine::EventListenerTouchOneByOne::create();
    dismiss->onTouchBegan = [this](engine::Touch*, engine::Event* event) {
        // Stopped even while the screen is leaving, so a tap during the slide-out doesn't reach
        // what lies behind.
        event->stopPropagation();
        // The screen may remove itself here: it must outlive the call.
        engine::RefPtr<TypicalAbstractWindowLayer> self(this);
        if (!hiding_) hideScreen();
        return true;
    };
    engine::Director::getInstance().getEventDispatcher().addEventListenerWithSceneGraphPriority(dismiss, background_);
    background_->playAppearance();
    addChild(background_);

    focus_ = FocusRing::createNavigator();
    if (!focus_) return false;
    focus_->setModal(true);
    focus_->setBackHandler([this] {
        if (!hiding_) hideScreen();
    });
    // Behind everything else of the screen, so a dialog opened over it hears the keys first.
    addChild(focus_, -1);
    return true;
}

void TypicalAbstractWindowLayer::setWindow(AbstractWindow* window) {
    // A screen holds one window at a time; passing null just removes the current one.
    if (window_) window_->removeFromParentAndCleanup(true);
    window_ = window;
    if (!window_) return;
    // Remembered before fitInto can change it, so that a resize fits the window from the
    // subclass's scale again and not from an already fitted one.
    windowScale_ = window_->getScale();
    window_->fitInto(getContentSize());
    window_->setPosition(getHiddenPosition());
    addChild(window_);
}

Vec2 TypicalAbstractWindowLayer::getHiddenPosition() const {
    // Two screen heights up: a 1920x1080 layer gives (960, 2160), while its centre is at (960,
    // 540).
    return Vec2(getContentSize().width * 0.5f, getContentSize().height * 2);
}

Vec2 TypicalAbstractWindowLayer::getCentre() const {
    return Vec2(getContentSize().width / 2, getContentSize().height / 2);
}

void TypicalAbstractWindowLayer::showScreen() { showScreen(getCentre()); }

void TypicalAbstractWindowLayer::showScreen(const Vec2& position) {
    shown_ = true;
    // Kept relative to the centre so that it survives a resize: (960, 640) on a 1920x1080 layer is
    // stored as (0, 100), which on a 1280x720 layer becomes (640, 460).
    shownOffset_ = position - getCentre();
    slideWindowTo(position, SHOW_SECONDS, nullptr);
}

void TypicalAbstractWindowLayer::onVisibleSizeChanged(const engine::Size& visibleSize) {
    engine::Layer::onVisibleSizeChanged(visibleSize);
    if (!window_) return;
    window_->setScale(windowScale_);
    window_->fitInto(getContentSize());
    // Leaving wins over shown, because shown_ stays true during the slide-out; a window not yet
    // shown stays parked above.
    const Vec2 target = shown_ && !hiding_ ? getCentre() + shownOffset_ : getHiddenPosition();
    auto* slide = dynamic_cast<engine::FiniteTimeAction*>(window_->getActionByTag(SLIDE_TAG));
    // With no slide under way the window simply jumps to its place; a finished slide still found
    // under the tag counts as none.
    if (!slide || slide->isDone()) {
        window_->setPosition(target);
        return;
    }
    const auto* timed = dynamic_cast<engine::ActionInterval*>(slide);
    // A slide that has no measurable duration counts as having no time left.
    const float left = timed ? std::max(0.0f, timed->getDuration() - timed->getElapsed()) : 0;
    // Copied: the new slide replaces the one that holds the function.
    const std::function<void()> done = slideDone_;
    slideWindowTo(target, left, done);
}

void TypicalAbstractWindowLayer::hideScreen(const std::function<void()>& done) {
    if (hiding_) return;
    // Never set back to false here: a screen that has begun to leave can't be hidden a second
    // time.
    hiding_ = true;
    slideWindowTo(getHiddenPosition(), HIDE_SECONDS, done);
    background_->playDisappearance();
}

void TypicalAbstractWindowLayer::hideScr(std::function<void()> done) { hideScreen(done); }

void TypicalAbstractWindowLayer::hideScreen() { hideScreen(nullptr); }

void TypicalAbstractWindowLayer::slideWindowTo(const Vec2& position, float seconds,
                                               const std::function<void()>& done) {
    if (!window_) {
        if (done) done();
        return;
    }
    // The slide-out replaces a slide-in still under way.
    window_->stopAllActionsByTag(SLIDE_TAG);
    // Stored even when empty, so a slide without an end function doesn't leave an older one behind
    // for the next resize to run.
    slideDone_ = done;
    engine::MoveTo* move = engine::MoveTo::create(Seeing::motionSeconds(seconds), position);
    engine::Action* slide = move;
    // The function runs as the last step of the sequence, so stopping the slide early by its tag
    // also drops the call.
    if (done) slide = engine::Sequence::create(move, engine::CallFunc::create(done));
    slide->setTag(SLIDE_TAG);
    window_->runAction(slide);
}

}  // namespace Tavrino
