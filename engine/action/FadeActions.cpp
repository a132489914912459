/*
 * Blends the opacity read at the start towards a fixed end value; fading in and out are the same
 * blend with the end at 255 or 0.
 */
#include "engine/action/FadeActions.h"

#include "engine/action/ChannelLerp.h"
#include "engine/scene/Node.h"

namespace engine {

FadeTo* FadeTo::create(float duration, std::uint8_t opacity) { return autoreleased(new FadeTo(duration, opacity)); }

void FadeTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = target->getOpacity();
}

void FadeTo::update(float t) { target_->setOpacity(lerpChannel(start_, end_, t)); }

FadeTo* FadeTo::clone() const { return withTagOf(create(getDuration(), end_)); }

FadeIn* FadeIn::create(float duration) { return autoreleased(new FadeIn(duration)); }

FadeIn* FadeIn::clone() const { return withTagOf(create(getDuration())); }

FadeOut* FadeOut::create(float duration) { return autoreleased(new FadeOut(duration)); }

FadeOut* FadeOut::clone() const { return withTagOf(create(getDuration())); }

}  // namespace engine
