#pragma once

#include "engine/scene/Layer.h"

namespace engine {

/// A layer filled with one colour; its alpha is the node's opacity.
class ColorLayer : public Layer {
public:
    /// As large as the visible area, now and after it changes size.
    static ColorLayer* create(const Color4B& color);
    /// Of its own size, in design units, which a change of the visible size leaves alone.
    static ColorLayer* create(const Color4B& color, float width, float height);

    using Layer::init;
    bool init(const Color4B& color, float width, float height);
    void draw(Renderer& renderer, const AffineTransform& transform, const Color4B& color) override;
};

}  // namespace engine
