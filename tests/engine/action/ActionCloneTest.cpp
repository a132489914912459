/*
 * Checks that a cloned action plays exactly like its source, even when it is cloned half way
 * through. Each case first records the look of a reference node frame by frame, then runs an
 * original and its later clone on two further nodes and holds both against that record, the clone
 * shifted by its late start. A second test covers callbacks, whose effect is a call and not a
 * look.
 */
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "ActionTestSupport.h"
#include "engine/action/Actions.h"
#include "engine/core/AutoreleasePool.h"
#include "engine/core/RefPtr.h"

namespace engine {
namespace {

using testing_support::Look;

class ActionClone : public testing_support::ActionTest {
protected:
    Node* addStartingNode() {
        Node* node = addNode({10, 20});
        // The fades and tints need a distance to cover, so the node starts away from the opacities
        // and colours named as goals in the table.
        node->setOpacity(200);
        node->setColor({250, 10, 60});
        return node;
    }
};

TEST_F(ActionClone, CopyRunsLikeTheOriginalWithoutDisturbingIt) {
    struct Case {
        const char* name;
        // Called twice for each case, so the recorded run and the compared one use separate action
        // objects.
        std::function<Action*()> make;
    };
    const Case cases[] = {
        {"move by", [] { return MoveBy::create(1, {30, -40}); }},
        {"move to", [] { return MoveTo::create(1, {-5, 7}); }},
        {"scale by axis", [] { return ScaleBy::create(1, 2, 0.5f); }},
        {"scale to", [] { return ScaleTo::create(1, 3, 2); }},
        {"rotate to", [] { return RotateTo::create(1, 200); }},
        {"rotate by", [] { return RotateBy::create(1, -500); }},
        {"fade to", [] { return FadeTo::create(1, 40); }},
        {"fade in", [] { return FadeIn::create(1); }},
        {"fade out", [] { return FadeOut::create(1); }},
        {"tint", [] { return TintTo::create(1, {0, 128, 255}); }},
        {"sequence",
         [] {
             return Sequence::create(MoveBy::create(0.3f, {10, 0}), DelayTime::create(0.1f), RotateBy::create(0.4f, 90),
                                     ScaleTo::create(0.2f, 2));
         }},
        {"spawn", [] { return Spawn::create(MoveBy::create(1, {10, 10}), FadeOut::create(0.5f)); }},
        {"repeat",
         [] {
             return Repeat::create(Sequence::create(MoveBy::create(0.2f, {10, 0}), MoveBy::create(0.1f, {-5, 5})), 3);
         }},
        {"repeat for ever",
         [] {
             return RepeatForever::create(
                 Sequence::create(RotateBy::create(0.3f, 45), TintTo::create(0.2f, {0, 0, 0})));
         }},
        {"eased", [] { return EaseElasticOut::create(MoveBy::create(1, {100, 0}), 0.4f); }},
        {"eased sequence",
         [] {
             return EaseIn::create(Sequence::create(MoveBy::create(0.5f, {50, 0}), FadeTo::create(0.5f, 0)), 3);
         }},
    };
    // An action of one second ends on frame 61, as its first frame only starts the clock; the
    // frames after that show whether the original holds its final look.
    constexpr int FRAMES = 70;
    constexpr int LAG = 10;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Node* reference = addStartingNode();
        reference->runAction(c.make());
        std::vector<Look> expected;
        for (int i = 0; i < FRAMES; ++i) {
            frame();
            expected.push_back(Look::of(*reference));
        }

        // The copy starts while the original is part way through, on a node of its own.
        Node* original = addStartingNode();
        Node* copied = addStartingNode();
        Action* action = original->runAction(c.make());
        action->setTag(7);
        frames(LAG);
        Action* copy = action->clone();
        // The original is running and has a target at this point; the clone must take over the tag
        // but not the target.
        EXPECT_EQ(copy->getTarget(), nullptr);
        EXPECT_EQ(copy->getTag(), 7);
        EXPECT_TRUE(AutoreleasePool::getInstance().contains(copy));
        copied->runAction(copy);
        for (int i = LAG; i < FRAMES; ++i) {
            frame();
            // ASSERT leaves the whole test at the first mismatch, so the cases after it do not run
            // either.
            ASSERT_EQ(Look::of(*original), expected[i]) << "original, frame " << i;
            // The clone runs LAG frames behind: at i = 10 it takes its first step and is held
            // against expected[0].
            ASSERT_EQ(Look::of(*copied), expected[i - LAG]) << "copy, frame " << i - LAG;
        }
    }
}

TEST_F(ActionClone, CopyOfACallbackCallsTheSameFunction) {
    int calls = 0;
    RefPtr<CallFunc> original = CallFunc::create([&calls] { ++calls; });
    // The original itself is never run. Both clones are instant, so the sequence gets through them
    // in a single frame and the shared counter reaches 2.
    addNode()->runAction(Sequence::create(original->clone(), original->clone()));
    frame();
    EXPECT_EQ(calls, 2);
}

}  // namespace
}  // namespace engine
