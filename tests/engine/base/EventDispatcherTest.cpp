/*
 * Checks who hears touches, keys and mouse buttons, and in which order. Listeners tied to nodes of
 * a running scene add a word to one log string for each call, and a test compares the whole
 * string, so a missing, extra or misplaced call shows. Several tests change the scene or the
 * touches from inside a handler, while the dispatch is still going on.
 */
#include "engine/base/EventDispatcher.h"

#include <gtest/gtest.h>

#include "engine/base/Director.h"
#include "engine/core/AutoreleasePool.h"
#include "engine/scene/Scene.h"

namespace engine {
namespace {

/// A running scene with named nodes whose listeners write what they hear into a log.
class EventDispatcherTest : public ::testing::Test {
protected:
    void SetUp() override {
        scene_ = Scene::create();
        Director::getInstance().runWithScene(scene_);
    }
    // Drops the scene while the log still exists; the listeners' handlers write to it through the
    // fixture.
    void TearDown() override { Director::getInstance().reset(); }

    EventDispatcher& dispatcher() { return Director::getInstance().getEventDispatcher(); }

    Node* addNode(Node* parent, const std::string& name, int z = 0) {
        Node* node = Node::create();
        parent->addChild(node, z, name);
        return node;
    }

    // Claims is what the listener answers when a touch begins, swallows whether it keeps a claimed
    // touch from the nodes behind. Swallowing has no effect without a claim: a listener that
    // declines lets the touch pass on.
    EventListenerTouchOneByOne* listenTouches(Node* node, bool claims, bool swallows) {
        auto* listener = EventListenerTouchOneByOne::create();
        // The handlers take a copy of the name, as they run long after this method has returned
        // and may not count on the node.
        std::string name = node->getName();
        listener->setSwallowTouches(swallows);
        listener->onTouchBegan = [this, name, claims](Touch*, Event*) {
            log_ += name + ".began ";
            return claims;
        };
        listener->onTouchMoved = [this, name](Touch*, Event*) { log_ += name + ".moved "; };
        listener->onTouchEnded = [this, name](Touch*, Event*) { log_ += name + ".ended "; };
        listener->onTouchCancelled = [this, name](Touch*, Event*) { log_ += name + ".cancelled "; };
        dispatcher().addEventListenerWithSceneGraphPriority(listener, node);
        return listener;
    }

    EventListenerKeyboard* listenKeys(Node* node, bool stops) {
        auto* listener = EventListenerKeyboard::create();
        std::string name = node->getName();
        listener->onKeyPressed = [this, name, stops](KeyCode key, Event* event) {
            log_ += name + ".pressed:" + keyCodeName(key) + " ";
            // Only the press is stopped. The release handler below never stops anything, so
            // releases go on to the nodes behind.
            if (stops) event->stopPropagation();
        };
        listener->onKeyReleased = [this, name](KeyCode key, Event*) {
            log_ += name + ".released:" + keyCodeName(key) + " ";
        };
        dispatcher().addEventListenerWithSceneGraphPriority(listener, node);
        return listener;
    }

    // Begins at x = 1, then moves and ends at x = 2, so a handler can tell from the place which
    // step it is in.
    void tap(int id = 0) {
        dispatcher().dispatchTouch(TouchPhase::BEGAN, id, Vec2(1, 1));
        dispatcher().dispatchTouch(TouchPhase::MOVED, id, Vec2(2, 2));
        dispatcher().dispatchTouch(TouchPhase::ENDED, id, Vec2(2, 2));
    }

    Scene* scene_ = nullptr;
    std::string log_;
};

TEST_F(EventDispatcherTest, FrontMostNodeHearsFirstAndSwallowingStopsTheTouch) {
    Node* back = addNode(scene_, "back", -1);
    Node* front = addNode(scene_, "front", 1);
    Node* middle = addNode(scene_, "middle", 0);
    Node* onTopOfMiddle = addNode(middle, "child");
    listenTouches(back, true, false);
    listenTouches(middle, true, true);
    listenTouches(front, false, true);
    listenTouches(onTopOfMiddle, true, false);

    tap();
    // front declines; the child of middle is drawn after middle, so it hears before it;
    // middle claims and swallows, so back never hears.
    EXPECT_EQ(log_, "front.began child.began middle.began child.moved middle.moved child.ended middle.ended ");
}

TEST_F(EventDispatcherTest, OnlyClaimingListenersHearMovesAndEnds) {
    // Both nodes have the same z. The one added later is drawn in front, so b is asked before a.
    Node* a = addNode(scene_, "a");
    Node* b = addNode(scene_, "b");
    listenTouches(a, true, false);
    listenTouches(b, false, false);
    tap();
    EXPECT_EQ(log_, "b.began a.began a.moved a.ended ");
}

TEST_F(EventDispatcherTest, InvisiblePausedAndRemovedNodesHearNothing) {
    Node* hiddenParent = addNode(scene_, "hiddenParent");
    Node* insideHidden = addNode(hiddenParent, "insideHidden");
    Node* paused = addNode(scene_, "paused");
    Node* removed = addNode(scene_, "removed");
    // Stands behind the others at z -5, so the touch comes to it only after the silent nodes have
    // been passed over.
    Node* live = addNode(scene_, "live", -5);
    // Keeps the node alive after it leaves the scene. Its silence then comes from being outside
    // the scene and not from being freed.
    RefPtr<Node> keepRemoved(removed);
    for (Node* node : {insideHidden, paused, removed, live}) listenTouches(node, true, false);
    hiddenParent->setVisible(false);
    paused->pause();
    removed->removeFromParentAndCleanup(false);

    tap();
    EXPECT_EQ(log_, "live.began live.moved live.ended ");
}

TEST_F(EventDispatcherTest, ListenerMayRemoveItsOwnNodeWhileHandlingATouch) {
    Node* doomed = addNode(scene_, "doomed", 1);
    Node* behind = addNode(scene_, "behind");
    listenTouches(behind, true, false);
    auto* listener = EventListenerTouchOneByOne::create();
    // Claims the touch although its node has just gone. The claim must come to nothing: the log
    // below shows no move or end for it, and the node behind still gets its turn.
    listener->onTouchBegan = [this, doomed](Touch*, Event*) {
        log_ += "doomed.began ";
        doomed->removeFromParent();  // frees the node and its listener mid-dispatch
        return true;
    };
    dispatcher().addEventListenerWithSceneGraphPriority(listener, doomed);
    // Otherwise the pool would keep the node alive past the removal, and nothing would be freed
    // during the dispatch.
    AutoreleasePool::getInstance().drain();  // the scene is now the nodes' only owner

    tap();
    EXPECT_EQ(log_, "doomed.began behind.began behind.moved behind.ended ");
    // The freed node's listener is gone from the dispatcher too; the one left belongs to "behind".
    EXPECT_EQ(dispatcher().getListenerCount(), 1u);
}

TEST_F(EventDispatcherTest, SeveralTouchesAreTrackedApart) {
    Node* a = addNode(scene_, "a");
    auto* listener = listenTouches(a, true, false);
    std::vector<int> seen;
    // Replaces the handler that writes to the log, so ends show up in this list by id and not in
    // the log.
    listener->onTouchEnded = [&seen](Touch* touch, Event*) { seen.push_back(touch->getId()); };
    dispatcher().dispatchTouch(TouchPhase::BEGAN, 1, Vec2(0, 0));
    dispatcher().dispatchTouch(TouchPhase::BEGAN, 2, Vec2(5, 5));
    dispatcher().dispatchTouch(TouchPhase::ENDED, 2, Vec2(6, 6));
    dispatcher().dispatchTouch(TouchPhase::ENDED, 3, Vec2(6, 6));  // never began: ignored
    // Touch 2 has ended and touch 3 never began, so touch 1 is the only one left to cancel.
    dispatcher().cancelAllTouches();
    EXPECT_EQ(seen, std::vector<int>{2});
    EXPECT_EQ(log_, "a.began a.began a.cancelled ");
}

TEST_F(EventDispatcherTest, ListenerMayCancelEveryTouchWhileHandlingAMove) {
    Node* front = addNode(scene_, "front", 1);
    Node* back = addNode(scene_, "back");
    auto* canceller = listenTouches(front, true, false);
    listenTouches(back, true, false);
    // Cancels from within the dispatch of the move. The node behind then hears the cancel instead
    // of the move, and the end that tap sends afterwards reaches nobody. The touch itself must
    // stay readable until this handler returns, which the x of 2 in the log shows.
    canceller->onTouchMoved = [this](Touch* touch, Event*) {
        log_ += "front.moved ";
        dispatcher().cancelAllTouches();
        log_ += "still at " + std::to_string(static_cast<int>(touch->getLocation().x)) + " ";
    };
    tap();
    EXPECT_EQ(log_, "front.began back.began front.moved front.cancelled back.cancelled still at 2 ");
}

TEST_F(EventDispatcherTest, KeysGoFrontToBackUntilAListenerStopsThem) {
    Node* back = addNode(scene_, "back", -1);
    Node* front = addNode(scene_, "front", 1);
    listenKeys(back, false);
    listenKeys(front, false);
    dispatcher().dispatchKey(KeyCode::LEFT_ARROW, true);
    EXPECT_EQ(log_, "front.pressed:Left back.pressed:Left ");

    log_.clear();
    Node* overlay = addNode(scene_, "overlay", 2);
    listenKeys(overlay, true);
    dispatcher().dispatchKey(KeyCode::ESCAPE, true);
    dispatcher().dispatchKey(KeyCode::ESCAPE, false);
    // The overlay stopped the press but not the release, so front and back hear Escape let go
    // without having heard it pressed. A listener must be able to bear that.
    EXPECT_EQ(log_, "overlay.pressed:Escape overlay.released:Escape front.released:Escape back.released:Escape ");
}

TEST_F(EventDispatcherTest, RemembersWhichPadPressedTheLastKey) {
    Node* node = addNode(scene_, "node");
    listenKeys(node, false);
    dispatcher().dispatchPadKey(KeyCode::BUTTON_A, true, PadFamily::PLAYSTATION);
    EXPECT_EQ(log_, "node.pressed:PadA ");
    // A pad's buttons count as keys; which family of pad they came from is remembered separately.
    EXPECT_EQ(dispatcher().getLastInputDevice(), InputDevice::KEYS);
    EXPECT_EQ(dispatcher().getLastKeysPad(), PadFamily::PLAYSTATION);

    // A key let go says nothing of what the player uses now; a key pressed does.
    dispatcher().dispatchKey(KeyCode::LEFT_ARROW, false);
    EXPECT_EQ(dispatcher().getLastKeysPad(), PadFamily::PLAYSTATION);
    dispatcher().dispatchKey(KeyCode::LEFT_ARROW, true);
    // A key pressed without a pad clears the family, so an empty value means the keyboard.
    EXPECT_EQ(dispatcher().getLastKeysPad(), std::nullopt);
    dispatcher().dispatchPadKey(KeyCode::LEFT_ARROW, true, PadFamily::XBOX);
    dispatcher().dispatchPadKey(KeyCode::LEFT_ARROW, false, PadFamily::NINTENDO);
    // The key was let go on a pad of another family, and a release changes nothing, so the family
    // of the last press stays.
    EXPECT_EQ(dispatcher().getLastKeysPad(), PadFamily::XBOX);
}

TEST_F(EventDispatcherTest, TheRightAndMiddleButtonsAndTheirDragsReachMouseListenersNotTouches) {
    Node* node = addNode(scene_, "node");
    // The touch listener is there to stay silent: were one of these buttons turned into a touch,
    // "node.began" would appear in the log.
    listenTouches(node, true, false);
    auto* mouse = EventListenerMouse::create();
    mouse->onButton = [this](MouseButton button, bool pressed, Vec2 at, Event*) {
        // Names any button but the right one "middle", which is enough because the test sends just
        // these two.
        log_ += std::string(button == MouseButton::RIGHT ? "right" : "middle") + (pressed ? ".down" : ".up") + "@" +
                std::to_string(static_cast<int>(at.x)) + " ";
    };
    mouse->onDrag = [this](Vec2 at, Event*) { log_ += "drag@" + std::to_string(static_cast<int>(at.x)) + " "; };
    dispatcher().addEventListenerWithSceneGraphPriority(mouse, node);
    dispatcher().dispatchMouseButton(MouseButton::RIGHT, true, Vec2(3, 1));
    // A drag carries a place but no button, so a listener that needs the button has to remember it
    // from the press before.
    dispatcher().dispatchMouseDrag(Vec2(5, 1));
    dispatcher().dispatchMouseButton(MouseButton::RIGHT, false, Vec2(5, 1));
    dispatcher().dispatchMouseButton(MouseButton::MIDDLE, true, Vec2(7, 1));
    EXPECT_EQ(log_, "right.down@3 drag@5 right.up@5 middle.down@7 ");
    EXPECT_EQ(dispatcher().getLastInputDevice(), InputDevice::POINTER);
}

}  // namespace
}  // namespace engine
