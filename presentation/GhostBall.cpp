#include "presentation/GhostBall.h"

#include <numbers>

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
    setCascadeOpacityEnabled(true);
    skinNode->setCascadeOpacityEnabled(true);
    for (const auto& layer : skinNode->getChildren()) layer->setCascadeOpacityEnabled(true);
    setOpacity(OPACITY);
    return true;
}

void GhostBall::follow(engine::Vec2 position, BallHandler::Size size, float levelHeight) {
    const float scale = size == BallHandler::BIG ? BuiltInIds::BallSizes::BIG : BuiltInIds::BallSizes::SMALL;
    setScale(scale);
    setPosition(engine::Vec2(position.x, levelHeight - position.y));
    // A ball one block across turns a full circle every pi blocks it rolls.
    skinNode->setRotation(position.x / (std::numbers::pi_v<float> * scale) * 360.0f);
}

}  // namespace Tavrino
