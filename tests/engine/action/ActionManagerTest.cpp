/*
 * Checks how running actions are found, stopped, ordered, paused and released, above all when a
 * callback changes them in the middle of a step. Most tests drive nodes frame by frame and compare
 * positions with exact frame counts. A default frame is 1/60 second and an action's first frame
 * only starts its clock, so half a second is reached on frame 31 and a full second on frame 61.
 * Reference counts and a node that reports its end show who still holds what.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "ActionTestSupport.h"
#include "engine/action/Actions.h"
#include "engine/core/RefPtr.h"

namespace engine {
namespace {

/// A node that reports its own destruction.
class Watched : public Node {
public:
    // Nodes have to be made here: the destructor writes through the pointer without a check, so
    // the flag must be set and must outlive the node.
    static Watched* create(bool* destroyed) {
        Watched* node = createNode<Watched>();
        node->destroyed_ = destroyed;
        return node;
    }
    ~Watched() override { *destroyed_ = true; }

private:
    bool* destroyed_ = nullptr;
};

class ActionTags : public testing_support::ActionTest {};

TEST_F(ActionTags, GetActionByTagFindsTheFirstRunningMatchOnThatNodeOnly) {
    Node* a = addNode();
    Node* b = addNode();
    Action* first = a->runAction(MoveBy::create(0.5f, {10, 0}));
    Action* second = a->runAction(MoveBy::create(1, {10, 0}));
    Action* other = a->runAction(MoveBy::create(1, {10, 0}));
    first->setTag(1);
    second->setTag(1);
    other->setTag(2);
    // Tag 3 exists on b only, so a search on a that strayed to other nodes would find it.
    b->runAction(DelayTime::create(1))->setTag(3);

    EXPECT_EQ(a->getActionByTag(1), first);
    EXPECT_EQ(a->getActionByTag(2), other);
    EXPECT_EQ(a->getActionByTag(3), nullptr);
    EXPECT_EQ(b->getActionByTag(1), nullptr);
    // Half a second has passed: the first action is done and gone, and the search moves on to the
    // next one with tag 1.
    frames(31);
    EXPECT_EQ(a->getActionByTag(1), second);
}

TEST_F(ActionTags, StoppingByTagStopsTheRightActionsOnTheRightNode) {
    struct Case {
        const char* name;
        std::function<void(Node*)> stop;
        std::size_t left;
        float x, rotation;
        std::uint8_t opacity;
    };
    // At the stop the node is at x 30, rotation 45 and opacity 128, from 255 × 0.5 rounded.
    // Whatever is stopped keeps that value; whatever is left runs on to 60, 90 or 0. The first
    // case stops only the move, so the rotation still reaches 90.
    const Case cases[] = {
        {"the first with the tag", [](Node* n) { n->stopActionByTag(1); }, 2, 30, 90, 0},
        {"all with the tag", [](Node* n) { n->stopAllActionsByTag(1); }, 1, 30, 45, 0},
        {"all", [](Node* n) { n->stopAllActions(); }, 0, 30, 45, 128},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Node* node = addNode();
        Node* bystander = addNode();
        // Stopping may drop the last other reference, and the target is still read afterwards.
        RefPtr<Action> move = node->runAction(MoveBy::create(1, {60, 0}));
        move->setTag(1);
        node->runAction(RotateBy::create(1, 90))->setTag(1);
        node->runAction(FadeOut::create(1))->setTag(2);
        bystander->runAction(MoveBy::create(1, {60, 0}))->setTag(1);
        frames(31);
        c.stop(node);
        EXPECT_EQ(node->getNumberOfRunningActions(), c.left);
        EXPECT_EQ(move->getTarget(), nullptr);
        // Together with the 31 frames before, this makes 61, the end of the remaining one second
        // actions.
        frames(30);
        EXPECT_FLOAT_EQ(node->getPositionX(), c.x);
        EXPECT_FLOAT_EQ(node->getRotation(), c.rotation);
        EXPECT_EQ(node->getOpacity(), c.opacity);
        // The bystander's action has the same tag, yet it must finish, as the stop concerns one
        // node only.
        EXPECT_EQ(bystander->getPositionX(), 60);
    }
}

class ActionCallbacks : public testing_support::ActionTest {};

TEST_F(ActionCallbacks, MayStopTheActionThatRunsThem) {
    struct Case {
        const char* name;
        std::function<Action*(CallFunc* stopper, CallFunc* later)> make;
    };
    // The stopping call sits at a different depth in each case. Where a later call follows, it
    // would be due in the same step, so the container has to notice the stop before it goes on.
    const Case cases[] = {
        {"the call on its own", [](CallFunc* stopper, CallFunc*) { return stopper; }},
        {"sequence", [](CallFunc* stopper, CallFunc* later) { return Sequence::create(stopper, later); }},
        {"spawn", [](CallFunc* stopper, CallFunc* later) { return Spawn::create(stopper, later); }},
        {"repeat", [](CallFunc* stopper, CallFunc* later) { return Repeat::create(Sequence::create(stopper, later), 3); }},
        {"end of a round repeated for ever",
         [](CallFunc* stopper, CallFunc*) {
             return RepeatForever::create(Sequence::create(MoveBy::create(0.1f, {1, 0}), stopper));
         }},
        {"eased sequence",
         [](CallFunc* stopper, CallFunc* later) {
             return EaseOut::create(Sequence::create(DelayTime::create(0.1f), stopper, later));
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Node* node = addNode();
        // Captured by reference and filled in by runAction below; the callback reads it only once
        // a frame has stepped the action.
        Action* self = nullptr;
        int stops = 0, laterCalls = 0;
        CallFunc* stopper = CallFunc::create([&] {
            ++stops;
            node->stopAction(self);
        });
        self = node->runAction(c.make(stopper, CallFunc::create([&] { ++laterCalls; })));
        // The action is stopped from inside its own step; this reference keeps it alive for the
        // checks on its target.
        RefPtr<Action> keep(self);
        // Long enough for about three rounds of 0.1 second, so an endless repeat that missed the
        // stop would raise the count.
        frames(20);
        EXPECT_EQ(stops, 1);
        EXPECT_EQ(laterCalls, 0);
        EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
        EXPECT_EQ(self->getTarget(), nullptr);
    }
}

TEST_F(ActionCallbacks, MayRestartTheActionThatRunsThem) {
    struct Case {
        const char* name;
        std::function<Action*(CallFunc* restarter)> make;
        float x;
    };
    const Case cases[] = {
        {"the call on its own", [](CallFunc* restarter) { return restarter; }, 0},
        {"sequence", [](CallFunc* restarter) { return Sequence::create(restarter, MoveBy::create(0.5f, {30, 0})); }, 30},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Node* node = addNode();
        int calls = 0;
        Action* self = nullptr;
        CallFunc* restarter = CallFunc::create([&] {
            // Only the first call restarts the action. Without this the bare call would start
            // itself again in every frame.
            if (++calls > 1) return;
            // The same object is stopped and started while its own step is still under way, so
            // that step must not finish it off afterwards.
            node->stopAction(self);
            node->runAction(self);
        });
        self = node->runAction(c.make(restarter));
        RefPtr<Action> keep(self);
        frame();
        // The restarted run has not been stepped yet, so it must count as unfinished and stay
        // registered, even where the old run was a single instant call.
        EXPECT_FALSE(self->isDone());
        EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
        frames(40);
        // One call comes from the first run and one from the restarted run, which then goes on to
        // its end: the half second move needs 31 of these 40 frames.
        EXPECT_EQ(calls, 2);
        EXPECT_EQ(node->getPositionX(), c.x);
        EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
    }
}

TEST_F(ActionCallbacks, MayStopASiblingActionWhichThenMissesTheRestOfTheFrame) {
    struct Case {
        const char* name;
        bool siblingFirst;
        std::function<void(Node*, Action* sibling)> stop;
        float x;  ///< the sibling moves 1 a frame after its first
    };
    // The call comes on frame 31. A sibling stepped before it has already reached 30 in that
    // frame; one due after it still stands at 29 from frame 30 and must not take another step.
    const Case cases[] = {
        {"sibling stepped before the call", true, [](Node* n, Action* s) { n->stopAction(s); }, 30},
        {"sibling due after the call", false, [](Node* n, Action* s) { n->stopAction(s); }, 29},
        {"every action of the node", false, [](Node* n, Action*) { n->stopAllActions(); }, 29},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Node* node = addNode();
        Action* sibling = nullptr;
        auto runSibling = [&] { sibling = node->runAction(MoveBy::create(1, {60, 0})); };
        // On one node, actions are stepped in the order they were added, so this order decides
        // which of the two comes first.
        if (c.siblingFirst) runSibling();
        // The sibling is captured by reference, as it may not have been started yet when this
        // callback is made.
        node->runAction(Sequence::create(DelayTime::create(0.5f), CallFunc::create([&] { c.stop(node, sibling); })));
        if (!c.siblingFirst) runSibling();
        RefPtr<Action> keep(sibling);
        frames(31);
        EXPECT_FLOAT_EQ(node->getPositionX(), c.x);
        EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
        EXPECT_EQ(sibling->getTarget(), nullptr);
        // Further frames would show a sibling that was only skipped once instead of stopped.
        frames(10);
        EXPECT_FLOAT_EQ(node->getPositionX(), c.x);
    }
}

TEST_F(ActionCallbacks, MayRemoveAndReleaseANodeWithRunningActions) {
    struct Case {
        const char* name;
        bool ownNode;      ///< the call runs on the node it gets rid of
        bool victimFirst;  ///< the victim's actions are stepped before the call's
        bool release;      ///< the call lets go of the test's own reference
        std::function<void(Node* victim)> getRid;
    };
    // The node may go while its own action is being stepped, or while its actions are still due or
    // already done in that frame. The case that hides the node after removing it needs the node to
    // stay alive until the callback returns.
    const Case cases[] = {
        {"its own node, removed", true, false, false, [](Node* v) { v->removeFromParent(); }},
        {"its own node, removed and then tidied up", true, false, false,
         [](Node* v) {
             v->removeFromParent();
             v->setVisible(false);
         }},
        {"its own node, taken off stage and released", true, false, true,
         [](Node* v) {
             // Removal gives up the scene's reference, and the release below gives up the one the
             // test took.
             v->removeFromParentAndCleanup(false);
             v->release();
         }},
        {"a node stepped later", false, false, false, [](Node* v) { v->removeFromParent(); }},
        {"a node stepped earlier", false, true, false, [](Node* v) { v->removeFromParent(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        bool destroyed = false;
        Watched* victim = Watched::create(&destroyed);
        scene_->addChild(victim);
        // Balances the release in the callback; without it that case would give up a reference it
        // does not own.
        if (c.release) victim->retain();
        Node* caller = c.ownNode ? victim : addNode();
        auto runVictimActions = [&] {
            victim->runAction(MoveBy::create(1, {60, 0}));
            victim->runAction(RotateBy::create(1, 90));
        };
        auto runCall = [&] {
            // The delay of 0.1 second is six frames after the starting one, so the call comes on
            // frame 7. The move behind it gives the sequence something left to do once the node is
            // gone.
            caller->runAction(Sequence::create(DelayTime::create(0.1f), CallFunc::create([&] { c.getRid(victim); }),
                                               MoveBy::create(1, {60, 0})));
        };
        if (c.victimFirst) runVictimActions();
        runCall();
        if (!c.victimFirst) runVictimActions();
        Node* bystander = addNode();
        bystander->runAction(MoveBy::create(1, {60, 0}));

        // The node must still be there one frame before the call and be gone by the end of the
        // call's frame.
        frames(6);
        EXPECT_FALSE(destroyed);
        frame();
        EXPECT_TRUE(destroyed);
        frames(24);
        // 6 + 1 + 24 frames make 31, so an uninvolved node has lost no step and had none twice.
        EXPECT_FLOAT_EQ(bystander->getPositionX(), 30);
        if (!c.ownNode) {
            // The caller outlives the node it removed, so its sequence must carry on with the
            // move.
            EXPECT_EQ(caller->getNumberOfRunningActions(), 1u);
        }
    }
}

TEST_F(ActionCallbacks, MayStartActionsWhichFirstStepInTheNextFrame) {
    Node* earlier = addNode();
    Node* caller = addNode();
    Node* fresh = addNode();
    // Puts this node ahead of the caller in the stepping order. The new actions then land on a
    // node already stepped, on the one being stepped and on one that had no action so far.
    earlier->runAction(DelayTime::create(10));
    int calls[3] = {};
    caller->runAction(CallFunc::create([&] {
        earlier->runAction(CallFunc::create([&] { ++calls[0]; }));
        caller->runAction(CallFunc::create([&] { ++calls[1]; }));
        fresh->runAction(CallFunc::create([&] { ++calls[2]; }));
    }));
    frame();
    // None of the three may run in the frame that started it, wherever its node stands in the
    // order.
    EXPECT_EQ(calls[0] + calls[1] + calls[2], 0);
    // The long delay and the new call; the caller's own call is finished, which leaves just the
    // new one there.
    EXPECT_EQ(earlier->getNumberOfRunningActions(), 2u);
    EXPECT_EQ(caller->getNumberOfRunningActions(), 1u);
    EXPECT_EQ(fresh->getNumberOfRunningActions(), 1u);
    frame();
    EXPECT_EQ(calls[0], 1);
    EXPECT_EQ(calls[1], 1);
    EXPECT_EQ(calls[2], 1);
}

class ActionOrder : public testing_support::ActionTest {};

TEST_F(ActionOrder, FollowsTheNodesFirstActionThenTheOrderOfAdding) {
    Node* a = addNode();
    Node* b = addNode();
    std::vector<std::string> log;
    auto note = [&log](const char* what) { return CallFunc::create([&log, what] { log.push_back(what); }); };
    a->runAction(note("a1"));
    b->runAction(note("b1"));
    // Added after b1 but run before it: a had its first action earlier, so all its actions come
    // before those of b.
    a->runAction(note("a2"));
    frame();
    // Every action of both nodes is done, so the next first action decides again.
    b->runAction(note("b2"));
    a->runAction(note("a3"));
    frame();
    // In the second frame b starts first, so b2 comes before a3.
    EXPECT_EQ(log, (std::vector<std::string>{"a1", "a2", "b1", "b2", "a3"}));
}

class ActionLifetime : public testing_support::ActionTest {};

TEST_F(ActionLifetime, FinishedActionIsStoppedAndLetGo) {
    Node* node = addNode();
    RefPtr<Action> move = MoveBy::create(0.1f, {1, 0});
    node->runAction(move.get());
    // A starting frame and six more cover the 0.1 second.
    frames(7);
    EXPECT_EQ(move->getTarget(), nullptr);
    // The one reference left is the test's own, so the manager has let go of the finished action.
    EXPECT_EQ(move->getReferenceCount(), 1u);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST_F(ActionLifetime, StoppedOrFinishedActionLeavesNothingInsideRunning) {
    struct Case {
        const char* name;
        std::function<Action*(MoveBy* inner)> make;
        int framesUntilInnerDone;  ///< 0 for an inner action that never finishes
    };
    // The frame counts reach past the end of the inner action. In the sequence it ends after 1.05
    // seconds, on frame 64, while the last delay keeps the sequence itself running; the spawn goes
    // on for two seconds in the same way. Two rounds of one second end on frame 121.
    const Case cases[] = {
        {"sequence", [](MoveBy* m) { return Sequence::create(DelayTime::create(0.05f), m, DelayTime::create(0.5f)); }, 70},
        {"spawn, still running", [](MoveBy* m) { return Spawn::create(m, DelayTime::create(2)); }, 70},
        {"repeat", [](MoveBy* m) { return Repeat::create(m, 2); }, 130},
        {"repeat for ever", [](MoveBy* m) { return RepeatForever::create(m); }, 0},
        {"ease", [](MoveBy* m) { return EaseBounceInOut::create(m); }, 70},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Node* node = addNode();
        RefPtr<MoveBy> inner = MoveBy::create(1, {10, 0});
        Action* action = node->runAction(c.make(inner.get()));
        // Half a second in, the inner action is under way in each case, so the stop has something
        // to pass on.
        frames(31);
        EXPECT_EQ(inner->getTarget(), node);
        node->stopAction(action);
        EXPECT_EQ(inner->getTarget(), nullptr);

        // An endless repeat never finishes its inner action, so only the stop can be checked.
        if (c.framesUntilInnerDone == 0) continue;
        // The second run takes a new inner action and a new container, so it carries no progress
        // over from the stopped run.
        inner = MoveBy::create(1, {10, 0});
        node->runAction(c.make(inner.get()));
        frames(c.framesUntilInnerDone);
        EXPECT_EQ(inner->getTarget(), nullptr);
    }
}

TEST_F(ActionLifetime, NodeThatGoesTakesItsActionsWithIt) {
    struct Case {
        const char* name;
        bool onStage;
    };
    const Case cases[] = {{"released while off stage", false}, {"removed from the running scene", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        bool destroyed = false;
        Watched* node = Watched::create(&destroyed);
        // Holds the node through the first frame in the case where it has no parent.
        node->retain();
        if (c.onStage) scene_->addChild(node);
        RefPtr<Action> move = MoveBy::create(1, {1, 0});
        node->runAction(move.get());
        frame();
        if (c.onStage) node->removeFromParent();
        node->release();
        frame();
        EXPECT_TRUE(destroyed);
        EXPECT_EQ(move->getTarget(), nullptr);
        // Only the test's reference to the action remains, so the action did not keep itself
        // registered for a node that no longer exists.
        EXPECT_EQ(move->getReferenceCount(), 1u);
    }
}

class ActionPausing : public testing_support::ActionTest {};

TEST_F(ActionPausing, PausedNodesActionsWaitAndResumeWhereTheyLeftOff) {
    Node* node = addNode();
    Node* bystander = addNode();
    node->runAction(MoveBy::create(1, {60, 0}));
    bystander->runAction(MoveBy::create(1, {60, 0}));
    frames(31);
    node->pause();
    // Started while the node is paused: even an action without duration is only registered and
    // waits.
    node->runAction(RotateBy::create(0, 90));
    // The bystander needs 30 of these frames to reach 60, while the paused node must not move at
    // all.
    frames(50);
    EXPECT_FLOAT_EQ(node->getPositionX(), 30);
    EXPECT_EQ(node->getRotation(), 0);
    EXPECT_EQ(node->getNumberOfRunningActions(), 2u);
    EXPECT_EQ(bystander->getPositionX(), 60);
    node->resume();
    // 31 frames before the pause and 29 now make 60, one short of the end: the instant rotation is
    // done and the move still has one step left. The paused frames count for nothing.
    frames(29);
    EXPECT_EQ(node->getRotation(), 90);
    EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
    frame();
    EXPECT_EQ(node->getPositionX(), 60);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST_F(ActionPausing, PauseFromACallbackHoldsTheNodesLaterActionsInThatFrame) {
    Node* node = addNode();
    node->runAction(CallFunc::create([node] { node->pause(); }));
    // Added second on the same node, so it would normally be stepped in the frame in which the
    // callback pauses the node.
    node->runAction(MoveTo::create(0, {5, 5}));
    frames(3);
    EXPECT_EQ(node->getPosition(), Vec2(0, 0));
    node->resume();
    frame();
    EXPECT_EQ(node->getPosition(), Vec2(5, 5));
}

// The 30 frames before the node enters must not count: 31 frames on stage bring it to 30, just as
// if the action had been started there.
TEST_F(ActionPausing, ActionsOfANodeOffStageWaitUntilItEnters) {
    RefPtr<Node> node = Node::create();
    node->runAction(MoveBy::create(1, {60, 0}));
    frames(30);
    EXPECT_EQ(node->getPositionX(), 0);
    scene_->addChild(node.get());
    frames(31);
    EXPECT_FLOAT_EQ(node->getPositionX(), 30);
}

}  // namespace
}  // namespace engine
