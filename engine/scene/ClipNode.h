#pragma once

#include <optional>

#include "engine/scene/Node.h"

namespace engine {

/// Shows its subtree only inside an axis-aligned rectangle of its own space: the clipping
/// region, by default its content rectangle (following later changes of the content size).
/// The region goes to the renderer as the device-pixel bounding box of its corners, so a
/// rotated clip node clips to the box around its turned rectangle. Clips inside clips show
/// only where all of them overlap.
class ClipNode : public Node {
public:
    static ClipNode* create();
    static ClipNode* create(const Rect& clippingRegion);

    using Node::init;
    bool init(const Rect& clippingRegion);

    /// A rectangle in the node's own space; a negative width or height counts from the other
    /// side, so a region given by any two opposite corners works.
    void setClippingRegion(const Rect& region) { region_ = region; }
    Rect getClippingRegion() const;
    /// Off, the subtree draws as a plain node's would.
    void setClippingEnabled(bool enabled) { clippingEnabled_ = enabled; }
    bool isClippingEnabled() const { return clippingEnabled_; }

    void visit(Renderer& renderer, const VisitState& parent) override;

private:
    std::optional<Rect> region_;
    bool clippingEnabled_ = true;
};

}  // namespace engine
