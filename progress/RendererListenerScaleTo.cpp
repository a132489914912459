#include "progress/RendererListenerScaleTo.h"

#include <cmath>

#include "engine/scene/Node.h"
#include "simulation/RendererListener.h"

namespace Tavrino {

RendererListenerScaleTo* RendererListenerScaleTo::create(float duration, float scale) {
    if (!std::isfinite(duration) || duration < 0) return nullptr;
    return engine::autoreleased(new RendererListenerScaleTo(duration, scale));
}

void RendererListenerScaleTo::startWithTarget(engine::Node* target) {
    ActionInterval::startWithTarget(target);
    renderer = dynamic_cast<RendererListener*>(target);
    startScale = renderer ? renderer->getLevelScale() : endScale;
    deltaScale = endScale - startScale;
}

void RendererListenerScaleTo::update(float t) {
    if (!renderer || !getTarget()) return;
    // The last step lands on the target itself, not on a sum that misses it by a rounding.
    renderer->setLevelScale(t >= 1 ? endScale : startScale + deltaScale * t);
}

RendererListenerScaleTo* RendererListenerScaleTo::clone() const {
    return withTagOf(create(getDuration(), endScale));
}

}  // namespace Tavrino
