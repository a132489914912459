/*
 * Repeats one element along a row and scrolls it by shifting the inner row alone. `setup` either
 * builds the whole row at once or leaves that to `visit`, which works out the positions on screen
 * at each drawing; both go through `keepBuilt`, which matches the inner row's children to
 * `built_`. Scrolling only changes a phase, and `update` turns it into an offset.
 */
#include "presentation/PatternNode.h"

#include <algorithm>
#include <cmath>

#include "engine/render/Renderer.h"

namespace Tavrino {

using engine::Node;
using engine::Vec2;

PatternNode* PatternNode::create() { return engine::createNode<PatternNode>(); }

bool PatternNode::init() {
    innerRow_ = Node::create();
    addChild(innerRow_);
    return true;
}

void PatternNode::setup() {
    innerRow_->removeAllChildren();
    // Cleared together with the children: a leftover entry would point to a removed node and make
    // `keepBuilt` skip its position.
    built_.clear();
    // A creator-less or zero-width pattern would be a programming error; draw nothing rather
    // than call an empty function or loop for ever.
    isReady_ = creator_ && elementSize_.width > 0;
    if (isReady_ && !builtOnSight_) keepBuilt(-1, lastPosition());
}

// Width 1000 with elements of 300 gives a count of 4.33 and last position 4, whose right edge at
// 1500 still covers the width when the row is shifted 300 to the left. The element width must be
// positive.
int PatternNode::lastPosition() const {
    const float count = getContentSize().width / elementSize_.width + 1;
    // The last k with k < count.
    return static_cast<int>(std::ceil(count)) - 1;
}

void PatternNode::keepBuilt(int first, int last) {
    for (auto element = built_.begin(); element != built_.end();) {
        if (element->first >= first && element->first <= last) {
            ++element;
            continue;
        }
        innerRow_->removeChild(element->second);
        element = built_.erase(element);
    }
    for (int k = first; k <= last; ++k) {
        if (built_.count(k)) continue;
        // Position -1 is element 0. A null element leaves a gap and is not recorded, so the next
        // call asks for it again.
        Node* element = creator_(k + 1);
        if (!element) continue;
        element->setPosition(k * elementSize_.width, 0);
        // Left to right, however late an element is built.
        innerRow_->addChild(element, k);
        built_[k] = element;
    }
}

void PatternNode::visit(engine::Renderer& renderer, const engine::VisitState& parent) {
    // What is left of the screen inside the clips in force.
    const SDL_Rect area = renderer.getVisibleArea();
    if (isVisible() && builtOnSight_ && isReady_ && area.w > 0 && area.h > 0) {
        const engine::AffineTransform deviceToRow =
            (parent.transform * getNodeToParentTransform() * innerRow_->getNodeToParentTransform()).inverse();
        const engine::Rect seen = deviceToRow.apply(engine::Rect(static_cast<float>(area.x), static_cast<float>(area.y),
                                                                 static_cast<float>(area.w), static_cast<float>(area.h)));
        const float step = elementSize_.width;
        const double first = std::floor(seen.getMinX() / step) - 1;
        const double last = std::floor(seen.getMaxX() / step) + 1;
        // Clamped as doubles, since a far-off position may not fit an int. The bounds let `first`
        // pass `last` when the row is wholly off screen, which empties it: seen from -1000 to -700
        // with step 300, they become -1 and -2.
        keepBuilt(static_cast<int>(std::clamp<double>(first, -1, lastPosition() + 1.0)),
                  static_cast<int>(std::clamp<double>(last, -2, lastPosition())));
    }
    Node::visit(renderer, parent);
}

void PatternNode::setScrolling(float v) { scrolling_ = std::fmod(v, 1.0f); }

void PatternNode::scrollFor(float d) { scrolling_ = std::fmod(scrolling_ + d, 1.0f); }

void PatternNode::update(float) { innerRow_->setPosition(Vec2(elementSize_.width * scrolling_, 0)); }

}  // namespace Tavrino
