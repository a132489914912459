#pragma once

#include <string>

#include "engine/core/RefPtr.h"
#include "engine/scene/Node.h"
#include "presentation/BallListenerDrawableNode.h"

namespace Tavrino {

/// The picture of an object that never changes once placed: one sprite centred on its cell,
/// turned to face the object's direction. The modifier blocks and the spikes are drawn so.
class OrdinaryListenerDrawableNode : public BallListenerDrawableNode, public engine::Node {
public:
    bool init() override;
    ~OrdinaryListenerDrawableNode() override;

    using BallListenerDrawableNode::setup;
    engine::Node* toNode() override { return container_.get(); }

protected:
    /// Puts the picture `image`, scaled to `size` blocks, at the centre of the cell whose
    /// top-left corner is `position` (level coordinates), turned clockwise by 180° for
    /// BOTTOM, 270° for LEFT and 90° for RIGHT. A missing picture draws nothing.
    void setup(const engine::Vec2& position, BallHandler::Direction direction, const engine::Size& size,
               const std::string& image);

private:
    engine::RefPtr<engine::Node> container_;
};

}  // namespace Tavrino
