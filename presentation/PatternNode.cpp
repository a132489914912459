#include "presentation/PatternNode.h"

#include <cmath>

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
    // A creator-less or zero-width pattern would be a programming error; draw nothing rather
    // than call an empty function or loop for ever.
    if (!creator_ || !(elementSize_.width > 0)) return;
    innerRow_->removeAllChildren();
    const float step = elementSize_.width;
    const float count = getContentSize().width / step + 1;
    for (int k = -1; static_cast<float>(k) < count; ++k) {
        if (Node* element = creator_(k + 1)) {
            element->setPosition(k * step, 0);
            innerRow_->addChild(element);
        }
    }
}

void PatternNode::setScrolling(float v) { scrolling_ = std::fmod(v, 1.0f); }

void PatternNode::scrollFor(float d) { scrolling_ = std::fmod(scrolling_ + d, 1.0f); }

void PatternNode::update(float) { innerRow_->setPosition(Vec2(elementSize_.width * scrolling_, 0)); }

}  // namespace Tavrino
