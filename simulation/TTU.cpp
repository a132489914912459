/*
 * Tests a rectangle against a circle, turns integers into exponents or grouped text, and scales
 * nodes from their content sizes. The helpers keep no state: the interface scale is worked out
 * from the director's visible size on each call.
 */
#include "simulation/TTU.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Director.h"
#include "engine/scene/Node.h"

namespace Tavrino {

bool TTU::rectCircleOverlap(const engine::Rect& rect, const Circle& circle) {
    float w = rect.size.width / 2;
    float h = rect.size.height / 2;
    float dx = std::fabs(circle.x - rect.getMidX());
    float dy = std::fabs(circle.y - rect.getMidY());
    if (dx > circle.r + w || dy > circle.r + h) return false;
    // The centre lies within the rectangle's span on one axis, and the check above has already
    // shown the other axis to be close enough.
    if (dx <= w || dy <= h) return true;
    // Only the corner is left to reach: with offsets 3 and 4 and radius 5, 9 + 16 equals 25, which
    // still counts as touching.
    float cornerX = dx - w;
    float cornerY = dy - h;
    return cornerX * cornerX + cornerY * cornerY <= circle.r * circle.r;
}

int TTU::intLog2(int v) {
    // v & (v - 1) clears the lowest set bit, so 12 leaves 8 and is turned away, while 8 leaves 0
    // and gives 3.
    if (v < 2 || (v & (v - 1)) != 0) return 0;
    int exponent = 0;
    while (v > 1) {
        v >>= 1;
        ++exponent;
    }
    return exponent;
}

std::string TTU::formatByThousands(int n) {
    std::string digits = std::to_string(n);
    if (n < 1000) return digits;
    std::string grouped;
    grouped.reserve(digits.size() + digits.size() / 3);
    for (std::size_t i = 0; i < digits.size(); ++i) {
        // In 1234567 the spaces go in before i = 1 and i = 4, where 6 and 3 digits remain.
        if (i > 0 && (digits.size() - i) % 3 == 0) grouped += ' ';
        grouped += digits[i];
    }
    return grouped;
}

float TTU::getInterfaceScale() { return engine::Director::getInstance().getVisibleSize().height / BASE_BOUND; }

float TTU::getFontScale() { return std::max(getInterfaceScale(), 1.0f); }

void TTU::setSpriteSize(engine::Node* node, const engine::Size& size) {
    const engine::Size& content = node->getContentSize();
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
