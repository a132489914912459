/*
 * Blends a node's colour from the value stored at the start on every update, so rounding errors
 * never build up and a colour set by other code in between is overwritten.
 */
#include "engine/action/TintTo.h"

#include "engine/action/ChannelLerp.h"
#include "engine/scene/Node.h"

namespace engine {

TintTo* TintTo::create(float duration, const Color3B& color) { return autoreleased(new TintTo(duration, color)); }

void TintTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = target->getColor();
}

void TintTo::update(float t) {
    target_->setColor({lerpChannel(start_.r, end_.r, t), lerpChannel(start_.g, end_.g, t),
                       lerpChannel(start_.b, end_.b, t)});
}

TintTo* TintTo::clone() const { return withTagOf(create(getDuration(), end_)); }

}  // namespace engine
