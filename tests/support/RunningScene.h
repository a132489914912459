#pragma once

#include "engine/base/Director.h"
#include "engine/base/EventDispatcher.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"

namespace Tavrino::test {

/// A running scene driven frame by frame on a surface of the game's window shape (16:9 unless
/// given); the director's surface and scene are put back afterwards.
class RunningScene {
public:
    explicit RunningScene(engine::Size surface = engine::Size(1920, 1080))
        : previousSurface(engine::Director::getInstance().getSurfaceSize()) {
        engine::Director::getInstance().setSurfaceSize(surface);
        scene = engine::Scene::create();
        engine::Director::getInstance().runWithScene(scene);
    }
    ~RunningScene() {
        engine::Director::getInstance().reset();
        engine::Director::getInstance().setSurfaceSize(previousSurface);
    }
    RunningScene(const RunningScene&) = delete;
    RunningScene& operator=(const RunningScene&) = delete;

    void frame(float dt = 1 / 60.0f) { engine::Director::getInstance().drawFrame(dt); }
    void frames(float seconds, float dt = 1 / 60.0f) {
        for (float t = 0; t < seconds; t += dt) frame(dt);
    }
    /// A tap at a point in world units: down and up at once.
    static void tapAt(engine::Vec2 at, int touchId = 1) {
        engine::EventDispatcher& dispatcher = engine::Director::getInstance().getEventDispatcher();
        dispatcher.dispatchTouch(engine::TouchPhase::BEGAN, touchId, at);
        dispatcher.dispatchTouch(engine::TouchPhase::ENDED, touchId, at);
    }
    /// A tap at a node's centre.
    static void tap(const engine::Node* node, int touchId = 1) { tapAt(centreOf(node), touchId); }
    static engine::Vec2 centreOf(const engine::Node* node) {
        const engine::Size size = node->getContentSize();
        return node->convertToWorldSpace(engine::Vec2(size.width / 2, size.height / 2));
    }

    engine::Scene* scene = nullptr;

private:
    engine::Size previousSurface;
};

}  // namespace Tavrino::test
