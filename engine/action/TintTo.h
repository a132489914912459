#pragma once

#include "engine/action/ActionInterval.h"
#include "engine/core/Geometry.h"

namespace engine {

/// Takes the node's colour from its value at the start to the given one, channel by channel.
class TintTo final : public ActionInterval {
public:
    static TintTo* create(float duration, const Color3B& color);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    TintTo* clone() const override;

private:
    TintTo(float duration, const Color3B& color) : ActionInterval(duration), end_(color) {}

    Color3B start_;
    Color3B end_;
};

}  // namespace engine
