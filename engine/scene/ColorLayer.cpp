/*
 * Fills a layer's content rectangle with one colour, which init splits into the node's colour and
 * opacity instead of keeping it in a field. Drawing uses the colour passed to draw, repeated at
 * all four corners.
 */
#include "engine/scene/ColorLayer.h"

#include "engine/base/Director.h"
#include "engine/render/Renderer.h"
#include "engine/scene/FlatQuad.h"

namespace engine {

ColorLayer* ColorLayer::create(const Color4B& color) {
    Size visible = Director::getInstance().getVisibleSize();
    return createNode<ColorLayer>(color, visible.width, visible.height);
}

ColorLayer* ColorLayer::create(const Color4B& color, float width, float height) {
    ColorLayer* layer = createNode<ColorLayer>(color, width, height);
    // The overload above leaves this flag as Layer sets it; here it is cleared so that the given
    // size stays.
    if (layer) layer->setFollowsVisibleSize(false);
    return layer;
}

bool ColorLayer::init(const Color4B& color, float width, float height) {
    Layer::init();
    setContentSize(Size(width, height));
    setColor(Color3B{color.r, color.g, color.b});
    setOpacity(color.a);
    return true;
}

void ColorLayer::draw(Renderer& renderer, const AffineTransform& transform, const Color4B& color) {
    SDL_Color c{color.r, color.g, color.b, color.a};
    const SDL_Color colors[4] = {c, c, c, c};
    drawFlatQuad(renderer, transform, getContentSize(), colors);
}

}  // namespace engine
