/*
 * Sizes a node to the director's visible area at init, and again on each size change while it is
 * set to follow.
 */
#include "engine/scene/Layer.h"

#include "engine/base/Director.h"

namespace engine {

Layer* Layer::create() { return createNode<Layer>(); }

bool Layer::init() {
    setIgnoreAnchorPointForPosition(true);
    setAnchorPoint(Vec2(0.5f, 0.5f));
    setContentSize(Director::getInstance().getVisibleSize());
    return true;
}

void Layer::onVisibleSizeChanged(const Size& visibleSize) {
    if (followsVisibleSize_) setContentSize(visibleSize);
}

}  // namespace engine
