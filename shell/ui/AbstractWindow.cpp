/*
 * Draws a resizable panel with an optional header and stops the touches that land on it. The
 * background and header are children: a resize lays out both again, while a tint reaches the
 * background directly. fitInto works differently, changing the node's scale and leaving its
 * content size and layout alone.
 */
#include "shell/ui/AbstractWindow.h"

#include <algorithm>

#include "engine/base/Director.h"
#include "engine/base/EventDispatcher.h"
#include "engine/base/EventListener.h"
#include "engine/scene/Scale9Sprite.h"
#include "engine/ui/Text.h"
#include "shell/ui/TTUSizing.h"

namespace Tavrino {

using engine::Size;
using engine::Vec2;

AbstractWindow* AbstractWindow::create() { return engine::createNode<AbstractWindow>(); }

bool AbstractWindow::init() {
    if (!engine::Node::init()) return false;
    background_ = engine::Scale9Sprite::create(BACKGROUND_IMAGE, engine::Rect(17, 17, 1, 1));
    if (!background_) return false;
    background_->setColor(engine::Color3B(255, 255, 255));
    background_->setAnchorPoint(Vec2(0, 0));
    background_->setPosition(Vec2(0, 0));
    // Node's version is called directly: the background already has this size, and a subclass's
    // override should not run halfway through init.
    Node::setContentSize(background_->getContentSize());
    setAnchorPoint(Vec2(0.5f, 0.5f));
    addChild(background_);

    auto* shield = engine::EventListenerTouchOneByOne::create();
    shield->onTouchBegan = [this](engine::Touch* touch, engine::Event* event) {
        // Testing in the background's own space keeps the hit area right wherever the window
        // stands and however it is scaled.
        const Vec2 local = background_->convertToNodeSpace(touch->getLocation());
        if (engine::Rect(Vec2(), background_->getContentSize()).containsPoint(local)) event->stopPropagation();
        return true;
    };
    engine::Director::getInstance().getEventDispatcher().addEventListenerWithSceneGraphPriority(shield, this);
    return true;
}

void AbstractWindow::setContentSize(const Size& size) {
    Node::setContentSize(size);
    if (background_) background_->setContentSize(size);
    // A window resized with the screen keeps its header at its top.
    if (header_) {
        const float fontScale = TTU::getFontScale();
        header_->setPosition(Vec2(size.width * 0.5f, size.height - HEADER_DROP));
        // The header node is scaled by 1 / fontScale, so its area is enlarged by the same factor
        // to cover the panel again.
        header_->setTextAreaSize(Size(size.width * fontScale, size.height * fontScale));
    }
}

void AbstractWindow::setColor(const engine::Color3B& color) {
    Node::setColor(color);
    if (background_) background_->setColor(color);
}

void AbstractWindow::fitInto(const Size& area) {
    const Size& size = getContentSize();
    // An empty window has no fitting scale, and the divisions below would be by zero.
    if (size.width <= 0 || size.height <= 0) return;
    const float room = 1 - FIT_MARGIN;
    // The tighter side decides. If room were 0.9, a 500 by 400 window in a 400 by 400 area would
    // get min(0.72, 0.9) = 0.72.
    const float fitting = std::min(area.width * room / size.width, area.height * room / size.height);
    // Only ever shrinks: a window that already fits keeps its scale.
    if (fitting < getScale()) setScale(fitting);
}

void AbstractWindow::setHeader(const std::string& text) {
    if (header_) {
        header_->setString(text);
        return;
    }
    const float fontScale = TTU::getFontScale();
    header_ = engine::Text::create(text, FONT_FILE, HEADER_FONT_SIZE * fontScale);
    if (!header_) return;
    // The text is laid out large and drawn small, so it keeps its size in design units: at a font
    // scale of 2 the font is 60, shown at half scale as 30.
    header_->setScale(1 / fontScale);
    header_->setAnchorPoint(Vec2(0.5f, 0.5f));
    const Size& size = background_->getContentSize();
    header_->setPosition(Vec2(size.width * 0.5f, size.height - HEADER_DROP));
    // Keeps the text area at the size set next instead of shrinking it to the string; the centring
    // below needs that box.
    header_->ignoreContentAdaptWithSize(false);
    header_->setTextAreaSize(Size(size.width * fontScale, size.height * fontScale));
    header_->setTextHorizontalAlignment(engine::TextHAlignment::CENTER);
    header_->setTextVerticalAlignment(engine::TextVAlignment::CENTER);
    header_->setTextColor(engine::Color4B(0, 0, 0, 255));
    addChild(header_);
}

}  // namespace Tavrino
