#pragma once

#include "engine/core/RefPtr.h"
#include "engine/scene/Node.h"
#include "presentation/AreaDrawableNode.h"
#include "presentation/PatternNode.h"
#include "simulation/WaterDrawing.h"

namespace Tavrino {

/// The picture of a pool of water: a body behind the ball and a faint front over it, so the
/// ball looks submerged. Moving water adds two strips of waves above the surface that bob
/// and drift.
class WaterDrawable : public AreaDrawableNode, public engine::Node, public WaterDrawing {
public:
    static WaterDrawable* create();
    bool init() override;

    /// Still water.
    void setup(const engine::Rect& area) override;
    engine::Node* toNode() override { return container_.get(); }
    /// `area` as for the other `setup`; `still` leaves out the waves.
    virtual void setup(const engine::Rect& area, bool still);
    ~WaterDrawable() override;

    /// One simulation step: the waves of moving water drift on.
    void update() override;
    using engine::Node::update;

    PatternNode* getBackWaves() const { return backWaves_.get(); }
    PatternNode* getFrontWaves() const { return frontWaves_.get(); }

private:
    engine::RefPtr<engine::Node> container_;
    engine::RefPtr<PatternNode> backWaves_;
    engine::RefPtr<PatternNode> frontWaves_;
};

}  // namespace Tavrino
