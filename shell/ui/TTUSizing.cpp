/*
 * Computes interface and text scales from the director and the label settings, and scales nodes to
 * wanted sizes. The setters divide by the unscaled content size, so a node's earlier scale doesn't
 * affect the result and repeated calls don't add up.
 */
#include "shell/ui/TTUSizing.h"

#include <algorithm>

#include "engine/base/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/Node.h"

namespace Tavrino {

float TTU::getInterfaceScale() { return engine::Director::getInstance().getVisibleSize().height / BASE_BOUND; }

// At a visible height of 540 the interface scale is 0.75 but this stays 1; at 1080 both are 1.5.
float TTU::getFontScale() { return std::max(getInterfaceScale(), 1.0f); }

float TTU::getTextScale() { return engine::Label::getTextScale(); }

float TTU::getTextGrowth(float fontSize) {
    // A line of the game's font stands this many times its font size high.
    constexpr float LINE_SHARE = 1.2f;
    // Zero at the usual text size; at factor 1.25 a font size of 20 gives 0.25 * 20 * 1.2 = 6.
    return (getTextScale() - 1) * fontSize * LINE_SHARE;
}

void TTU::setSpriteSize(engine::Node* node, const engine::Size& size) {
    const engine::Size& content = node->getContentSize();
    // The axes are independent, so the picture may be distorted: 200x50 content fitted to 100x100
    // gets scales 0.5 and 2. The check also avoids a division by zero.
    if (content.width > 0) node->setScaleX(size.width / content.width);
    if (content.height > 0) node->setScaleY(size.height / content.height);
}

void TTU::setProportionalHeight(engine::Node* node, float height) {
    float contentHeight = node->getContentSize().height;
    if (contentHeight > 0) node->setScale(height / contentHeight);
}

void TTU::setProportionalWidth(engine::Node* node, float width) {
    float contentWidth = node->getContentSize().width;
    if (contentWidth > 0) node->setScale(width / contentWidth);
}

engine::Size TTU::getRealSpriteSize(const engine::Node* node) {
    const engine::Size& content = node->getContentSize();
    return engine::Size(content.width * node->getScaleX(), content.height * node->getScaleY());
}

}  // namespace Tavrino
