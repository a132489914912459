#include "progress/screens/NotificationLayerImpl.h"

#include <algorithm>

#include "engine/action/ActionInstant.h"
#include "engine/action/ActionInterval.h"
#include "engine/action/MoveActions.h"
#include "engine/action/Sequence.h"
#include "engine/base/Director.h"
#include "progress/screens/AchievementNotification.h"
#include "services/Seeing.h"
#include "shell/ui/TTUSizing.h"
#include "simulation/TTU.h"

namespace Tavrino {

using engine::Vec2;

namespace {

const Vec2 HIDDEN(0, NotificationLayerImpl::HIDDEN_RISE);
const Vec2 SHOWN(0, -NotificationLayerImpl::SHOWN_DROP);

}  // namespace

NotificationLayerImpl* NotificationLayerImpl::create() { return engine::createNode<NotificationLayerImpl>(); }

bool NotificationLayerImpl::init() {
    if (!NotificationLayer::init()) return false;
    track_ = engine::Node::create();
    if (!track_) return false;
    addChild(track_);
    placeTrack();
    return true;
}

void NotificationLayerImpl::placeTrack() {
    const engine::Size visible = engine::Director::getInstance().getVisibleSize();
    // The interface scale, or less on a screen too narrow for a banner at it (a portrait window).
    const float scale = std::min(TTU::getInterfaceScale(), visible.width * MAX_WIDTH_SHARE / BANNER_WIDTH);
    setScale(scale);
    // The screen in the layer's own units, which the scale shrinks.
    track_->setPosition(Vec2(visible.width / scale * 0.5f, visible.height / scale));
}

void NotificationLayerImpl::onVisibleSizeChanged(const engine::Size& visibleSize) {
    NotificationLayer::onVisibleSizeChanged(visibleSize);
    placeTrack();
}

void NotificationLayerImpl::notifyAboutAchievement(Achievement* achievement) {
    AchievementNotification* banner = AchievementNotification::createContainer(
        engine::Size(BANNER_WIDTH, BANNER_HEIGHT), TTU::getInterfaceScale() * 1.5f, achievement);
    if (!banner) return;
    banner->setPosition(HIDDEN);
    // A banner is a picture, not a button: touches go through it to the screen below.
    banner->setTouchEnabled(false);
    queue_.emplace_back(banner);
    if (queue_.size() == 1) showNotification(banner);
}

void NotificationLayerImpl::showNotification(engine::Node* banner) {
    if (!banner) return;
    if (!banner->getParent()) track_->addChild(banner);
    banner->runAction(engine::Sequence::create(
        engine::MoveTo::create(Seeing::motionSeconds(SLIDE_SECONDS), SHOWN), engine::DelayTime::create(SHOWN_SECONDS),
        engine::MoveTo::create(Seeing::motionSeconds(SLIDE_SECONDS), HIDDEN), engine::DelayTime::create(GAP_SECONDS),
        engine::CallFunc::create([this] { finishFirst(); })));
}

void NotificationLayerImpl::finishFirst() {
    if (queue_.empty()) return;
    // Out of sight above the top edge and never shown again: let it go.
    engine::RefPtr<engine::Node> done = queue_.front();
    queue_.pop_front();
    done->removeFromParent();
    if (!queue_.empty()) showNotification(queue_.front().get());
}

}  // namespace Tavrino
