#pragma once

#include <vector>

#include "engine/action/Action.h"
#include "engine/core/RefPtr.h"
#include "engine/scene/Node.h"
#include "simulation/RendererListener.h"

namespace Tavrino {

/// A plain node that stands in for the level layer: it keeps a level scale and runs the actions
/// given to it, remembering each of them. It draws nothing of the level.
class RendererNode : public engine::Node, public RendererListener {
public:
    static RendererNode* create() { return engine::createNode<RendererNode>(); }

    void addBlock(const BlockData&, BlockData::Category) override {}
    void addBall(BallHandler&) override {}
    void addBallListenerDrawable(BallListenerCastableToNode*) override {}
    void updateBallPosition(engine::Vec2) override {}
    void collisionDetected(engine::Vec2, engine::Vec2) override {}
    void setResolver(RendererResolver*) override {}
    void runActionOnRenderer(engine::Action* action) override {
        actions.emplace_back(action);
        if (action) runAction(action);
    }
    float getLevelScale() const override { return scale; }
    void setLevelScale(float value) override {
        scale = value;
        ++scaleChanges;
    }
    void reset() override {}
    void notify(int, void*) override {}

    float scale = 1;
    int scaleChanges = 0;
    std::vector<engine::RefPtr<engine::Action>> actions;
};

}  // namespace Tavrino
