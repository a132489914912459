#pragma once

#include "engine/scene/Layer.h"

namespace engine {

/// A layer shaded from a start colour to an end colour along a direction; by default the
/// start colour is at the top and the end colour at the bottom.
class GradientLayer : public Layer {
public:
    /// As large as the visible area.
    static GradientLayer* create(const Color4B& start, const Color4B& end);
    /// `direction` points from the start colour towards the end colour.
    static GradientLayer* create(const Color4B& start, const Color4B& end, const Vec2& direction);

    using Layer::init;
    bool init(const Color4B& start, const Color4B& end, const Vec2& direction);
    void setStartColor(const Color4B& color) { start_ = color; }
    void setEndColor(const Color4B& color) { end_ = color; }
    void draw(Renderer& renderer, const AffineTransform& transform, const Color4B& color) override;

private:
    Color4B start_;
    Color4B end_;
    Vec2 direction_{0, -1};
};

}  // namespace engine
