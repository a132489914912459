#include "engine/scene/ClipNode.h"

#include <algorithm>
#include <cmath>

#include "engine/render/Renderer.h"

namespace engine {

ClipNode* ClipNode::create() { return createNode<ClipNode>(); }

ClipNode* ClipNode::create(const Rect& clippingRegion) { return createNode<ClipNode>(clippingRegion); }

bool ClipNode::init(const Rect& clippingRegion) {
    region_ = clippingRegion;
    return true;
}

Rect ClipNode::getClippingRegion() const {
    return region_ ? *region_ : Rect(Vec2(), getContentSize());
}

void ClipNode::visit(Renderer& renderer, const VisitState& parent) {
    if (!clippingEnabled_ || !isVisible()) {
        Node::visit(renderer, parent);
        return;
    }
    // AffineTransform::apply gives the bounding box of the four corners, whichever way the
    // region and the transform turn them (the projection alone flips y).
    const Rect device = (parent.transform * getNodeToParentTransform()).apply(getClippingRegion());
    // A pixel is drawn when its centre lies inside the geometry; rounding the edges keeps
    // exactly those pixels whose centres lie inside the region.
    const long x0 = std::lround(device.getMinX()), x1 = std::lround(device.getMaxX());
    const long y0 = std::lround(device.getMinY()), y1 = std::lround(device.getMaxY());
    renderer.pushClip(SDL_Rect{static_cast<int>(x0), static_cast<int>(y0), static_cast<int>(std::max(x1 - x0, 0L)),
                               static_cast<int>(std::max(y1 - y0, 0L))});
    // Where the clips leave nothing to see, the subtree is not walked at all: a list scrolled
    // out of its view costs nothing.
    const SDL_Rect visible = renderer.getVisibleArea();
    if (visible.w > 0 && visible.h > 0) Node::visit(renderer, parent);
    renderer.popClip();
}

}  // namespace engine
