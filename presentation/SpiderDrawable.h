#pragma once

#include "engine/core/RefPtr.h"
#include "engine/scene/Node.h"
#include "engine/scene/Sprite.h"
#include "presentation/EntityDrawableNode.h"
#include "simulation/SpiderDrawing.h"

namespace Tavrino {

/// The picture of a spider: a 2 × 2 sprite whose top-left corner follows the spider as it
/// walks.
class SpiderDrawable : public EntityDrawableNode, public engine::Node, public SpiderDrawing {
public:
    static SpiderDrawable* create();
    bool init() override;
    ~SpiderDrawable() override;

    /// `position` is the spider's start (its top-left corner, level coordinates); the
    /// direction does not change the picture.
    void setup(const engine::Vec2& position, Entity::Direction direction) override;
    engine::Node* toNode() override { return container_.get(); }

    /// The spider's top-left corner now, in level coordinates.
    void notify(const engine::Vec2& position) override;

private:
    engine::RefPtr<engine::Node> container_;
    engine::RefPtr<engine::Sprite> sprite_;
    engine::Vec2 start_;
};

}  // namespace Tavrino
