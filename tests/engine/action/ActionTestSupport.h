#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>

#include "engine/action/ActionManager.h"
#include "engine/base/Director.h"
#include "engine/core/Geometry.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"

namespace engine::testing_support {

/// A running scene driven frame by frame, as the game loop drives it; actions go through the
/// director's action manager and the autorelease pool drains after every frame.
class ActionTest : public ::testing::Test {
protected:
    void SetUp() override {
        scene_ = Scene::create();
        Director::getInstance().runWithScene(scene_);
    }
    void TearDown() override { Director::getInstance().reset(); }

    /// A running node held by the scene.
    Node* addNode(Vec2 position = {}) {
        Node* node = Node::create();
        node->setPosition(position);
        scene_->addChild(node);
        return node;
    }
    void frame(float dt = 1.0f / 60) { Director::getInstance().drawFrame(dt); }
    void frames(int count, float dt = 1.0f / 60) {
        for (int i = 0; i < count; ++i) frame(dt);
    }
    ActionManager& manager() { return Director::getInstance().getActionManager(); }

    Scene* scene_ = nullptr;
};

/// Everything an action can change on a node, to compare two runs.
struct Look {
    float x, y, scaleX, scaleY, rotation;
    std::uint8_t opacity;
    Color3B color;

    static Look of(const Node& node) {
        return {node.getPositionX(), node.getPositionY(), node.getScaleX(), node.getScaleY(),
                node.getRotation(),  node.getOpacity(),   node.getColor()};
    }
    bool operator==(const Look&) const = default;
};

inline std::ostream& operator<<(std::ostream& out, const Look& look) {
    return out << "pos (" << look.x << ", " << look.y << ") scale (" << look.scaleX << ", " << look.scaleY
               << ") rot " << look.rotation << " opacity " << int(look.opacity) << " colour (" << int(look.color.r)
               << ", " << int(look.color.g) << ", " << int(look.color.b) << ")";
}

}  // namespace engine::testing_support
