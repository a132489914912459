/*
 * Keeps a side list of the children added with a ratio and works out their positions again
 * whenever the container's position is set. Children added without a ratio never enter the list.
 */
#include "engine/scene/ParallaxNode.h"

namespace engine {

ParallaxNode* ParallaxNode::create() { return createNode<ParallaxNode>(); }

void ParallaxNode::addChild(Node* child, int localZOrder, const Vec2& ratio, const Vec2& offset) {
    Node::addChild(child, localZOrder);
    // Node refuses a null child or one that has a parent already.
    if (!child || child->getParent() != this) return;
    layers_.push_back({child, ratio, offset});
    place(layers_.back());
}

void ParallaxNode::removeChild(Node* child, bool cleanup) {
    // The layer goes first, because the list holds bare pointers and must not outlast the child.
    std::erase_if(layers_, [child](const Layer& layer) { return layer.child == child; });
    Node::removeChild(child, cleanup);
}

void ParallaxNode::removeAllChildrenWithCleanup(bool cleanup) {
    layers_.clear();
    Node::removeAllChildrenWithCleanup(cleanup);
}

void ParallaxNode::setPosition(const Vec2& position) {
    Node::setPosition(position);
    // Comes after the base call, since place reads the position just stored.
    for (const Layer& layer : layers_) place(layer);
}

void ParallaxNode::place(const Layer& layer) const {
    const Vec2& p = getPosition();
    // With p.x = 100, ratio 0.25 and offset 10, x is 100 × −0.75 + 10 = −65.
    layer.child->setPosition(Vec2(p.x * (layer.ratio.x - 1), p.y * (layer.ratio.y - 1)) + layer.offset);
}

}  // namespace engine
