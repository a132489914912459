/*
 * Drives a scale action on a renderer node through director frames and checks the scale after each
 * one. The fixture puts the node into a running scene, a test starts an action on it, and frame()
 * then moves time on by hand. No other clock is involved, so the expected scales follow from the
 * frame times alone.
 */
#include "progress/RendererListenerScaleTo.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/base/Director.h"
#include "engine/core/RefPtr.h"
#include "engine/scene/Scene.h"
#include "tests/presentation/support/RendererNode.h"

namespace Tavrino {
namespace {

/// A running scene with a renderer node in it, driven frame by frame.
class ZoomActionTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Scene* scene = engine::Scene::create();
        engine::Director::getInstance().runWithScene(scene);
        renderer = RendererNode::create();
        scene->addChild(renderer);
    }
    // The director is one shared instance, so it is reset to keep this scene from running on into
    // the next test.
    void TearDown() override { engine::Director::getInstance().reset(); }

    void frame(float dt) { engine::Director::getInstance().drawFrame(dt); }

    RendererNode* renderer = nullptr;
};

TEST_F(ZoomActionTest, ZoomsLinearlyFromTheScaleAtTheStartAndEndsExactlyOnTheTarget) {
    renderer->scale = 1.0f;
    renderer->runActionOnRenderer(RendererListenerScaleTo::create(0.4f, 0.333333f));
    frame(0);  // the first step is time 0
    EXPECT_FLOAT_EQ(renderer->scale, 1.0f);
    frame(0.2f);
    // Half of 0.4 s has passed: 1 - 0.666667 * 0.5 = 0.666666.
    EXPECT_NEAR(renderer->scale, 0.666666f, 1e-5f);
    frame(0.1f);
    // At 0.3 s of 0.4 s: 1 - 0.666667 * 0.75 = 0.5.
    EXPECT_NEAR(renderer->scale, 0.5f, 1e-5f);
    frame(0.1f);
    // Compared exactly, unlike the steps between: rounding in the summed frame times must not show
    // in the final scale.
    EXPECT_EQ(renderer->scale, 0.333333f);
    // The scale alone could not tell a finished action from one that keeps writing the same
    // target, so the changes are counted.
    const int changes = renderer->scaleChanges;
    frame(0.1f);
    EXPECT_EQ(renderer->scaleChanges, changes);  // done and dropped
}

TEST_F(ZoomActionTest, TakesTheStartFromTheRendererWhenItStartsNotWhenMade) {
    RendererListenerScaleTo* zoom = RendererListenerScaleTo::create(1.0f, 2.0f);
    // Set between making and running the action. From 0.5, half way to 2 is 1.25.
    renderer->scale = 0.5f;
    renderer->runActionOnRenderer(zoom);
    frame(0);
    frame(0.5f);
    EXPECT_NEAR(renderer->scale, 1.25f, 1e-6f);
}

TEST_F(ZoomActionTest, ACopyZoomsTheSameAndThereIsNoWayBack) {
    RendererListenerScaleTo* zoom = RendererListenerScaleTo::create(0.4f, 0.666666f);
    zoom->setTag(7);
    engine::RefPtr<RendererListenerScaleTo> copy = zoom->clone();
    EXPECT_FLOAT_EQ(copy->getDuration(), 0.4f);
    EXPECT_EQ(copy->getEndScale(), 0.666666f);
    EXPECT_EQ(copy->getTag(), 7);
    EXPECT_EQ(zoom->reverse(), nullptr);
}

TEST_F(ZoomActionTest, RefusesDurationsThatCannotBeRunAndIgnoresANodeThatIsNoRenderer) {
    EXPECT_EQ(RendererListenerScaleTo::create(-1, 1), nullptr);
    EXPECT_EQ(RendererListenerScaleTo::create(std::numeric_limits<float>::quiet_NaN(), 1), nullptr);
    EXPECT_EQ(RendererListenerScaleTo::create(std::numeric_limits<float>::infinity(), 1), nullptr);

    RendererListenerScaleTo* instant = RendererListenerScaleTo::create(0, 3);
    ASSERT_NE(instant, nullptr);
    renderer->runActionOnRenderer(instant);
    // A duration of 0 is valid and reaches its target in the very first frame, without dividing by
    // it.
    frame(0);
    EXPECT_EQ(renderer->scale, 3);

    engine::Node* plain = engine::Node::create();
    renderer->addChild(plain);
    // The plain node is a child of the renderer, yet the renderer's scale stays at 3: the action
    // does not look up the tree for one.
    plain->runAction(RendererListenerScaleTo::create(0.1f, 5));
    frame(0);
    frame(0.1f);
    EXPECT_EQ(renderer->scale, 3);
}

}  // namespace
}  // namespace Tavrino
