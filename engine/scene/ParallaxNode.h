#pragma once

#include <vector>

#include "engine/scene/Node.h"

namespace engine {

/// Scenery that drifts at its own speed while its container follows the camera. The container
/// is positioned at the scroll point P; each child added with a ratio and an offset is kept,
/// in the container's own (possibly scaled) space, at P × (ratio − 1) + offset. With the
/// container at scale s inside its parent, the child's origin thus lies at
/// P + s × (P × (ratio − 1) + offset) in the parent. With s = 1 a child of ratio 0 stays
/// still, one of ratio 1 moves with the container, and larger ratios move faster. Children
/// added the plain way are ordinary children.
class ParallaxNode : public Node {
public:
    static ParallaxNode* create();

    using Node::addChild;
    /// Adds the child at z and places it at once for the container's current position.
    void addChild(Node* child, int localZOrder, const Vec2& ratio, const Vec2& offset);
    void removeChild(Node* child, bool cleanup = true) override;
    void removeAllChildrenWithCleanup(bool cleanup) override;

    /// Moves the container and with it every child placed by ratio.
    void setPosition(const Vec2& position) override;
    using Node::setPosition;

private:
    struct Layer {
        Node* child;  ///< held as one of the children
        Vec2 ratio;
        Vec2 offset;
    };

    void place(const Layer& layer) const;

    std::vector<Layer> layers_;
};

}  // namespace engine
