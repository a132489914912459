/*
 * Turns a skin's layers into sprites under one container, in layer order. The look set by
 * `setButthurt` picks each layer's picture, and the surface height picks its size variant, read
 * once per call so that all layers use the same one.
 */
#include "presentation/ZaziSkinDrawer.h"

#include "engine/base/Director.h"
#include "engine/base/Log.h"
#include "engine/scene/Sprite.h"
#include "progress/ZaziSkin.h"
#include "shell/ui/TTUSizing.h"
#include "simulation/BuiltInIds.h"

namespace Tavrino {

using BuiltInIds::BLOCK_SIZE;

std::string ZaziSkinDrawer::imageSuffix() {
    return engine::Director::getInstance().getSurfaceSize().height > LARGE_SURFACE_HEIGHT ? "@2x.png" : ".png";
}

engine::Node* ZaziSkinDrawer::toNode(const engine::Vec2& anchor) const {
    engine::Node* container = engine::Node::create();
    container->setContentSize(engine::Size(BLOCK_SIZE, BLOCK_SIZE));
    // Without a skin the caller still gets a node one block across, only with no sprites in it.
    if (!skin_) return container;
    const std::string suffix = imageSuffix();
    for (const ZaziSkin::LayerDef* layer : skin_->getTextureLayer()) {
        const std::string& texture = butthurt_ ? layer->butthurtTexture : layer->normalTexture;
        engine::Sprite* sprite = engine::Sprite::create(texture + suffix);
        if (!sprite) continue;
        if (sprite->isMissing()) {
            // The layer keeps its place and draws nothing; authors hear which skin lacks it.
            engine::Log::diagnosticOnce("SKINS", "skin \"" + skin_->getName() + "\" has no picture " + texture + suffix);
        }
        // The rectangle is in blocks: an x of -0.5 with a width of 1 gives a middle of 0 and a
        // sprite `BLOCK_SIZE` wide.
        const engine::Rect& rect = layer->rect;
        sprite->setPosition(engine::Vec2(rect.getMidX() * BLOCK_SIZE, rect.getMidY() * BLOCK_SIZE));
        sprite->setAnchorPoint(anchor);
        TTU::setSpriteSize(sprite, engine::Size(rect.size.width * BLOCK_SIZE, rect.size.height * BLOCK_SIZE));
        // The level layer finds the layer's record (its tint flag) through the sprite.
        sprite->setUserData(const_cast<ZaziSkin::LayerDef*>(layer));
        // Called after placing and sizing, so nothing here overwrites what the skin changes on the
        // sprite.
        skin_->setupLayerNode(sprite, *layer);
        container->addChild(sprite);
    }
    return container;
}

}  // namespace Tavrino
