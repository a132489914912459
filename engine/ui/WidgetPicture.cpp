/*
 * Draws a widget's picture through a child node that is thrown away and made again when the frame
 * or the drawing mode changes. `load`, `copyPicture` and `setScale9Enabled` store their settings
 * and end in `rebuildRenderer`, which picks a plain sprite or a nine-patch. `setContentSize` then
 * lays that child over the node.
 */
#include "engine/ui/WidgetPicture.h"

#include "engine/scene/Scale9Sprite.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrameCache.h"
#include "engine/scene/TextureCache.h"

namespace engine {

WidgetPicture* WidgetPicture::create() { return createNode<WidgetPicture>(); }

bool WidgetPicture::init() {
    if (!Node::init()) return false;
    setAnchorPoint(Vec2(0.5f, 0.5f));
    setCascadeOpacityEnabled(true);
    setCascadeColorEnabled(true);
    rebuildRenderer();
    return true;
}

void WidgetPicture::load(const std::string& name, TextureResType type) {
    requested_ = !name.empty();
    frame_.reset();
    if (requested_ && type == TextureResType::PLIST) {
        frame_ = SpriteFrameCache::getInstance().getSpriteFrameByName(name);
    } else if (requested_) {
        // When the image cannot be loaded, `frame_` stays null while `requested_` stays true, so
        // `getPictureSize` answers with MISSING_SIZE instead of zero.
        if (Texture* texture = TextureCache::getInstance().addImage(name)) frame_ = SpriteFrame::create(texture);
    }
    rebuildRenderer();
}

void WidgetPicture::copyPicture(const WidgetPicture& other) {
    frame_ = other.frame_;
    requested_ = other.requested_;
    scale9Enabled_ = other.scale9Enabled_;
    capInsets_ = other.capInsets_;
    rebuildRenderer();
}

Size WidgetPicture::getPictureSize() const {
    if (!requested_) return Size();
    return frame_ ? frame_->getOriginalSize() : Sprite::MISSING_SIZE;
}

void WidgetPicture::setScale9Enabled(bool enabled) {
    if (enabled == scale9Enabled_) return;
    scale9Enabled_ = enabled;
    rebuildRenderer();
}

void WidgetPicture::setCapInsets(const Rect& capInsets) {
    capInsets_ = capInsets;
    // The insets are kept even while a plain sprite is drawn; `rebuildRenderer` hands them to the
    // next nine-patch.
    if (auto* patch = dynamic_cast<Scale9Sprite*>(renderer_)) patch->setCapInsets(capInsets);
}

void WidgetPicture::setContentSize(const Size& size) {
    Node::setContentSize(size);
    if (!renderer_) return;
    renderer_->setContentSize(size);
    renderer_->setPosition(Vec2(size.width / 2, size.height / 2));
}

void WidgetPicture::rebuildRenderer() {
    if (renderer_) removeChild(renderer_);
    renderer_ = nullptr;
    // With no picture asked for there is nothing to draw, not even the missing-picture box.
    if (requested_) {
        renderer_ = scale9Enabled_ ? static_cast<Node*>(Scale9Sprite::createWithSpriteFrame(frame_.get(), capInsets_))
                                   : Sprite::createWithSpriteFrame(frame_.get());
        addChild(renderer_);
    }
    // The new child has not been sized yet. Setting the current size again stretches and places
    // it: a content size of 200 by 80 puts it at (100, 40).
    setContentSize(getContentSize());
}

}  // namespace engine
