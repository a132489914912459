#pragma once

#include "engine/action/ActionInterval.h"

namespace Tavrino {

class RendererListener;

/// Animates the level scale of the renderer it runs on (the level layer) to a target, linearly,
/// ending on the target exactly. Run it through `RendererListener::runActionOnRenderer`; on a
/// node that is not a renderer it does nothing.
class RendererListenerScaleTo final : public engine::ActionInterval {
public:
    /// A new autoreleased action, or null for a duration that is negative or not finite.
    static RendererListenerScaleTo* create(float duration, float scale);

    void startWithTarget(engine::Node* target) override;
    void update(float t) override;
    RendererListenerScaleTo* clone() const override;
    /// A zoom has no way back: always null.
    RendererListenerScaleTo* reverse() const { return nullptr; }

    float getEndScale() const { return endScale; }

private:
    RendererListenerScaleTo(float duration, float scale) : ActionInterval(duration), endScale(scale) {}

    float startScale = 1;
    float endScale;
    float deltaScale = 0;
    RendererListener* renderer = nullptr;
};

}  // namespace Tavrino
