/*
 * Finds a node's centre in world space and sends a touch down and a touch up there straight to the
 * director's dispatcher, with no frame drawn in between.
 */
#include "tests/game_screen/support/GameScreenDoubles.h"

#include "engine/base/EventDispatcher.h"

namespace Tavrino::test {

engine::Vec2 RunningScene::centreOf(const engine::Node* node) {
    const engine::Size size = node->getContentSize();
    return node->convertToWorldSpace(engine::Vec2(size.width / 2, size.height / 2));
}

void RunningScene::tap(const engine::Node* node, int touchId) {
    engine::EventDispatcher& dispatcher = engine::Director::getInstance().getEventDispatcher();
    const engine::Vec2 at = centreOf(node);
    // Both phases share one id and one point.
    dispatcher.dispatchTouch(engine::TouchPhase::BEGAN, touchId, at);
    dispatcher.dispatchTouch(engine::TouchPhase::ENDED, touchId, at);
}

}  // namespace Tavrino::test
