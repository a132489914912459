/*
 * Shows a translucent ball that follows the positions it is given. init builds the skin's node and
 * keeps it as a child, follow sizes, places and turns it, and visit draws its sprites through
 * frames instead of letting them draw themselves. follow and visit use skinNode unchecked, so init
 * must have succeeded first.
 */
#include "presentation/GhostBall.h"

#include <numbers>
#include <vector>

#include "engine/scene/Sprite.h"
#include "presentation/ZaziSkinDrawer.h"
#include "progress/ZaziSkinHolder.h"
#include "simulation/BuiltInIds.h"

namespace Tavrino {

GhostBall* GhostBall::create(ZaziSkin* skin) { return engine::createNode<GhostBall>(skin); }

bool GhostBall::init(ZaziSkin* skin) {
    if (!engine::Node::init()) return false;
    ZaziSkinDrawer drawer(skin ? skin : ZaziSkinHolder::getInstance().getCurrentSkin());
    skinNode = drawer.toNode(engine::Vec2(0.5f, 0.5f));
    if (!skinNode) return false;
    addChild(skinNode);
    return true;
}

void GhostBall::visit(engine::Renderer& renderer, const engine::VisitState& parent) {
    if (!isVisible() || !skinNode->isVisible()) return;
    const engine::AffineTransform skin = parent.transform * getNodeToParentTransform() * skinNode->getNodeToParentTransform();
    // OPACITY is in the pictures; what the level and the skin add on top comes with the colour.
    const int alpha = parent.opacity * skinNode->getOpacity() / 255;
    const std::vector<engine::Node*>& layers = skinNode->getChildren();
    // The index counts hidden and non-sprite children too, so a layer keeps its own pictures when
    // a sibling is hidden.
    for (std::size_t i = 0; i < layers.size(); ++i) {
        auto* sprite = dynamic_cast<engine::Sprite*>(layers[i]);
        if (!sprite || !sprite->isVisible()) continue;
        const engine::Color3B& tint = sprite->getColor();
        // Integer division truncates: an alpha of 200 and a sprite opacity of 128 give 200 * 128 /
        // 255 = 100.
        frames.draw(renderer, i, *sprite, skin * sprite->getNodeToParentTransform(),
                    engine::Color4B(tint.r, tint.g, tint.b, static_cast<std::uint8_t>(alpha * sprite->getOpacity() / 255)));
    }
}

void GhostBall::follow(engine::Vec2 position, BallHandler::Size size, float levelHeight) {
    const float scale = size == BallHandler::BIG ? BuiltInIds::BallSizes::BIG : BuiltInIds::BallSizes::SMALL;
    setScale(scale);
    // Level y points down and node y up: y 3 in a level 20 blocks high lands at 17.
    setPosition(engine::Vec2(position.x, levelHeight - position.y));
    // A ball one block across turns a full circle every pi blocks it rolls.
    skinNode->setRotation(position.x / (std::numbers::pi_v<float> * scale) * 360.0f);
}

}  // namespace Tavrino
