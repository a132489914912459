/*
 * Drives timed actions on nodes frame by frame and checks on which frame each one calls back or
 * ends, and what the node looks like at that moment. An action's first frame counts as time 0, so
 * a duration of n steps ends on frame n + 1, and the expected numbers below build on that. Tests
 * hand an action to runAction, step the frames and read the node back. The tables hold factories,
 * not ready actions, because each row needs a fresh action for its own node and the autorelease
 * pool drains after every frame.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <numbers>
#include <vector>

#include "ActionTestSupport.h"
#include "engine/action/Actions.h"

namespace engine {
namespace {

// Adds a frame counter to the shared fixture so that a callback can record the frame it fired on.
// Only framesUpTo moves the counter; calling frame or frames directly leaves it behind, so a test
// that reads frameNumber has to step through framesUpTo.
class ActionTiming : public testing_support::ActionTest {
protected:
    /// Runs frames numbered from 1, as `frameNumber` for the callbacks to read.
    void framesUpTo(int last, float dt = 1.0f / 60) {
        // The argument is an absolute frame number, not a count: framesUpTo(90) followed by
        // framesUpTo(91) draws one more frame, and a number already reached draws none.
        while (frameNumber < last) {
            // Counted before the frame is drawn, so a callback fired inside it reads the number of
            // the frame it is in.
            ++frameNumber;
            frame(dt);
        }
    }
    int frameNumber = 0;
};

// The arrival is compared exactly, so adding the full difference to the start is not enough for
// these coordinates: the last step has to yield the end value itself.
TEST_F(ActionTiming, MoveToStartsInPlaceAndArrivesExactlyOnTheStepThatReachesItsDuration) {
    struct Case {
        const char* name;
        float duration, dt;
        int steps;  ///< the first step counts as time 0
    };
    // Fifty steps of 1/50 and three of 0.1 add up to a hair under the duration in floats.
    const Case cases[] = {
        {"1 s at 60 fps", 1, 1.0f / 60, 61},
        {"1 s at 50 fps", 1, 1.0f / 50, 51},
        {"0.3 s in tenths", 0.3f, 0.1f, 4},
        {"2.5 s in halves", 2.5f, 0.5f, 6},
    };
    // Ends that start + (end - start) misses by a rounding step.
    const Vec2 start(250.7f, -7.1f), end(3.3f, 250.7f);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Node* node = addNode(start);
        node->runAction(MoveTo::create(c.duration, end));
        frame(c.dt);
        EXPECT_EQ(node->getPosition(), start);
        // One step is done and the last is held back, hence minus 2. For 0.3 s in tenths, steps 2
        // and 3 reach 0.1 and 0.2 s with the action still running, and step 4 reaches 0.3 s and
        // ends it.
        frames(c.steps - 2, c.dt);
        EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
        EXPECT_NE(node->getPosition(), end);
        frame(c.dt);
        EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
        EXPECT_EQ(node->getPosition(), end);
    }
}

// The move takes 60 steps after the time 0 frame and ends on frame 61. The delay starts from that
// same moment and needs 30 more steps, so its callback belongs to frame 91; a frame lost at the
// hand-over would make it 92.
TEST_F(ActionTiming, SequenceRunsItsPartsInTurnAndCallsBackOnTheirFrame) {
    Node* node = addNode();
    int movedAt = 0, waitedAt = 0;
    float xWhenMoved = 0;
    node->runAction(Sequence::create(MoveBy::create(1, {60, 0}), CallFunc::create([&] {
                                         movedAt = frameNumber;
                                         xWhenMoved = node->getPositionX();
                                     }),
                                     DelayTime::create(0.5f), CallFunc::create([&] { waitedAt = frameNumber; })));
    framesUpTo(90);
    EXPECT_EQ(movedAt, 61);
    EXPECT_EQ(xWhenMoved, 60);
    // Frames are numbered from 1, so 0 means that the callback has not fired yet.
    EXPECT_EQ(waitedAt, 0);
    EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
    framesUpTo(91);
    EXPECT_EQ(waitedAt, 91);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

// The three parts share one clock: the callback fires on frame 1, the fade ends after 30 steps on
// frame 31, and the move ends on frame 61. The spawn counts as one running action until the last
// of them is done.
TEST_F(ActionTiming, SpawnLastsAsLongAsItsLongestPartWhileTheOthersEndOnTime) {
    Node* node = addNode();
    int calls = 0;
    node->runAction(Spawn::create(MoveBy::create(1, {60, 0}), FadeOut::create(0.5f), CallFunc::create([&] { ++calls; })));
    framesUpTo(1);
    EXPECT_EQ(calls, 1);
    framesUpTo(30);
    EXPECT_GT(node->getOpacity(), 0);
    framesUpTo(31);
    EXPECT_EQ(node->getOpacity(), 0);
    // Frame 31 is 0.5 s into the 1 s move, so the node has covered half of its 60 units.
    EXPECT_FLOAT_EQ(node->getPositionX(), 30);
    framesUpTo(60);
    EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
    framesUpTo(61);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
    EXPECT_EQ(node->getPositionX(), 60);
    // A part that is already done must not run again while a longer part keeps the spawn alive, so
    // the count is still 1 after 61 frames.
    EXPECT_EQ(calls, 1);
}

TEST_F(ActionTiming, ZeroDurationActionsCompleteOnTheirFirstStep) {
    int calls = 0;
    // Makes a new counting action on each call, so one sequence can hold two of them. The rows
    // share the counter by reference, which is why the loop resets it before each row.
    auto call = [&calls] { return CallFunc::create([&calls] { ++calls; }); };
    struct Case {
        const char* name;
        std::function<Action*()> make;
        int calls;
    };
    // Each row takes the node from (0, 0) to (5, 5) within one frame. The repeat gets there in
    // five rounds of (1, 1), so its position and its five calls both show that no round was
    // dropped or left for a later frame.
    const Case cases[] = {
        {"move", [] { return MoveTo::create(0, {5, 5}); }, 0},
        {"eased move", [] { return EaseIn::create(MoveTo::create(0, {5, 5}), 3); }, 0},
        {"sequence of instants", [&] { return Sequence::create(call(), MoveBy::create(0, {5, 5}), call()); }, 2},
        {"spawn", [&] { return Spawn::create(DelayTime::create(0), MoveTo::create(0, {5, 5}), call()); }, 1},
        {"repeat", [&] { return Repeat::create(Sequence::create(MoveBy::create(0, {1, 1}), call()), 5); }, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        calls = 0;
        Node* node = addNode();
        node->runAction(c.make());
        frame();
        EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
        EXPECT_EQ(node->getPosition(), Vec2(5, 5));
        EXPECT_EQ(calls, c.calls);
    }
}

// Time left over at the end of a round has to be passed on to the next one. If it were dropped,
// each round would start late and the position would fall behind steady motion at 60 units a
// second.
TEST_F(ActionTiming, RepeatsStayInPhaseWhenStepsStraddleTheEndOfARound) {
    struct Case {
        const char* name;
        std::function<Action*()> make;
        bool ends;
    };
    const Case cases[] = {
        {"three times", [] { return Repeat::create(MoveBy::create(1, {60, 0}), 3); }, true},
        {"for ever", [] { return RepeatForever::create(MoveBy::create(1, {60, 0})); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Node* node = addNode();
        node->runAction(c.make());
        // Steps of 0.3 s never land on a round's end, so each new round starts part way in.
        for (int step = 1; step <= 11; ++step) {
            frame(0.3f);
            // One step covers 0.3 of 60 units, which is 18. Step 5 is at 1.2 s: one full round
            // gives 60 and the 0.2 s carried into the second gives 12, together 72, or 18 times 4.
            EXPECT_NEAR(node->getPositionX(), 18.0f * (step - 1), 1e-3f) << "step " << step;
        }
        // Step 11 is at 3.0 s, which completes the third round, so the counted repeat is gone
        // while the endless one still runs.
        EXPECT_EQ(node->getNumberOfRunningActions(), c.ends ? 0u : 1u);
    }
}

// Positions are compared exactly, so a part whose end is missed by a rounding error in the summed
// steps must still finish on that step. Otherwise the node would stop just short of 10, 20 or 30,
// or the action would need a fifth step.
TEST_F(ActionTiming, PartsThatEndOnAStepFinishOnThatStep) {
    struct Case {
        const char* name;
        std::function<Action*()> make;
        float x[4];  ///< after each step
    };
    // Steps of 0.1 s land on every end, give or take a rounding step.
    const Case cases[] = {
        {"sequence",
         [] {
             return Sequence::create(MoveBy::create(0.1f, {10, 0}), MoveBy::create(0.1f, {10, 0}),
                                     MoveBy::create(0.1f, {10, 0}));
         },
         {0, 10, 20, 30}},
        {"repeat", [] { return Repeat::create(MoveBy::create(0.1f, {10, 0}), 3); }, {0, 10, 20, 30}},
        {"spawn", [] { return Spawn::create(MoveBy::create(0.1f, {10, 0}), MoveBy::create(0.3f, {0, 30})); },
         {0, 10, 10, 10}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Node* node = addNode();
        node->runAction(c.make());
        // Four steps cover 0, 0.1, 0.2 and 0.3 s. In the spawn row x stays at 10 from the second
        // step on, because the short part is done while the 0.3 s part moves only y.
        for (float x : c.x) {
            frame(0.1f);
            EXPECT_EQ(node->getPositionX(), x);
        }
        EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
    }
}

// Covers two kinds of round. One is longer than a step and ends between steps, so its overshoot
// must carry over; the other has no length at all, so it must run once per frame instead of
// looping without end inside a single step.
TEST_F(ActionTiming, RepeatForeverCarriesOvershootIntoARoundWithCallbacks) {
    Node* waiting = addNode();
    Node* instant = addNode();
    int waitedCalls = 0, instantCalls = 0;
    waiting->runAction(
        RepeatForever::create(Sequence::create(DelayTime::create(0.25f), CallFunc::create([&] { ++waitedCalls; }))));
    instant->runAction(RepeatForever::create(Sequence::create(CallFunc::create([&] { ++instantCalls; }))));
    // This is the time 0 frame. It fires the instant callback once but adds nothing to the wait,
    // so the next 12 frames stand for 1.2 s.
    frame(0.1f);
    frames(12, 0.1f);
    EXPECT_EQ(waitedCalls, 4);  // at 0.25, 0.5, 0.75 and 1 s of the 1.2 s
    // One call on the first frame and one on each of the 12 after it.
    EXPECT_EQ(instantCalls, 13);
    frames(10, 0.1f);
    // The time is now 2.2 s, and the eighth quarter-second round ended at 2 s. Waits restarted
    // from zero on each late frame would have given fewer calls.
    EXPECT_EQ(waitedCalls, 8);
    EXPECT_EQ(instantCalls, 23);
}

// Two relative actions work on the same property at once, so each must add its own change to the
// node's current value. Writing start plus progress would let the later action wipe out the
// earlier one.
TEST_F(ActionTiming, ByActionsRunningTogetherAddUp) {
    struct Case {
        const char* name;
        std::function<Action*()> longer, shorter;
        std::function<std::vector<float>(const Node&)> read;
        std::vector<float> half, end;
    };
    auto position = [](const Node& n) { return std::vector<float>{n.getPositionX(), n.getPositionY()}; };
    // Both scalings start from 1, so they add 2 and 1 on x, not a product of 6. At half time x is
    // 1 + 1 + 1 = 3 and y is 1 + 1 = 2, since the shorter action leaves y alone; at the end they
    // are 4 and 3.
    const Case cases[] = {
        {"moves", [] { return MoveBy::create(1, {60, 0}); }, [] { return MoveBy::create(0.5f, {0, 30}); }, position,
         {30, 30}, {60, 30}},
        {"turns", [] { return RotateBy::create(1, 90); }, [] { return RotateBy::create(0.5f, -30); },
         [](const Node& n) { return std::vector<float>{n.getRotation()}; }, {15}, {60}},
        {"scalings, each adding its own change", [] { return ScaleBy::create(1, 3); },
         [] { return ScaleBy::create(0.5f, 2, 1); },
         [](const Node& n) { return std::vector<float>{n.getScaleX(), n.getScaleY()}; }, {3, 2}, {4, 3}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Node* node = addNode();
        node->runAction(c.longer());
        node->runAction(c.shorter());
        // 31 frames make 0.5 s of action time, just when the shorter action ends and the longer
        // one is half way.
        frames(31);
        std::vector<float> half = c.read(*node);
        frames(30);
        std::vector<float> end = c.read(*node);
        for (std::size_t i = 0; i < c.end.size(); ++i) {
            EXPECT_NEAR(half[i], c.half[i], 1e-3f) << "value " << i;
            EXPECT_NEAR(end[i], c.end[i], 1e-3f) << "value " << i;
        }
        EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
    }
}

TEST_F(ActionTiming, MoveByKeepsAJumpTheGameMadeInTheMiddle) {
    Node* node = addNode();
    node->runAction(MoveBy::create(1, {60, 0}));
    frames(31);
    // The jump is made while the move is half done. It survives only if later steps add to the
    // position they find, giving 60 + 100 = 160 at the end.
    node->setPositionX(node->getPositionX() + 100);
    frames(30);
    EXPECT_NEAR(node->getPositionX(), 160, 1e-3f);
}

// Halfway values allow a small tolerance, but end values are compared exactly, so the final step
// has to land on the requested value whatever rounding went before.
TEST_F(ActionTiming, ToActionsPassHalfwayAndEndExactlyOnTheirValues) {
    struct Case {
        const char* name;
        std::function<void(Node&)> prepare;
        std::function<Action*()> make;
        std::function<std::vector<float>(const Node&)> read;
        std::vector<float> half, end;
    };
    auto scale = [](const Node& n) { return std::vector<float>{n.getScaleX(), n.getScaleY()}; };
    auto rotation = [](const Node& n) { return std::vector<float>{n.getRotation()}; };
    auto opacity = [](const Node& n) { return std::vector<float>{float(n.getOpacity())}; };
    // Turns take the shorter arc: 350 to 10 goes up by 20, so halfway reads 360, and the end reads
    // the requested 10, not 370. Opacity and colour are whole numbers with halves rounded up:
    // fading from 255 to 100 passes 177.5, read as 178.
    const Case cases[] = {
        {"move", [](Node& n) { n.setPosition(10, 20); }, [] { return MoveTo::create(1, {30, -20}); },
         [](const Node& n) { return std::vector<float>{n.getPositionX(), n.getPositionY()}; }, {20, 0}, {30, -20}},
        {"uniform scale", [](Node&) {}, [] { return ScaleTo::create(1, 3); }, scale, {2, 2}, {3, 3}},
        {"scale by axis", [](Node&) {}, [] { return ScaleTo::create(1, 2, 0.5f); }, scale, {1.5f, 0.75f}, {2, 0.5f}},
        {"scale by a factor", [](Node& n) { n.setScale(1.5f); }, [] { return ScaleBy::create(1, 2); }, scale,
         {2.25f, 2.25f}, {3, 3}},
        {"turn the short way up through 360", [](Node& n) { n.setRotation(350); }, [] { return RotateTo::create(1, 10); },
         rotation, {360}, {10}},
        {"turn the short way down through 0", [](Node& n) { n.setRotation(10); }, [] { return RotateTo::create(1, 350); },
         rotation, {0}, {350}},
        {"fade to a level", [](Node&) {}, [] { return FadeTo::create(1, 100); }, opacity, {178}, {100}},
        {"fade in", [](Node& n) { n.setOpacity(0); }, [] { return FadeIn::create(1); }, opacity, {128}, {255}},
        {"fade out", [](Node&) {}, [] { return FadeOut::create(1); }, opacity, {128}, {0}},
        {"tint", [](Node&) {}, [] { return TintTo::create(1, {0, 100, 200}); },
         [](const Node& n) {
             Color3B c = n.getColor();
             return std::vector<float>{float(c.r), float(c.g), float(c.b)};
         },
         {128, 178, 228}, {0, 100, 200}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Node* node = addNode();
        c.prepare(*node);
        node->runAction(c.make());
        // The first of these two frames is time 0, so together they bring a 1 s action to its
        // midpoint.
        frame(0.5f);
        frame(0.5f);
        std::vector<float> half = c.read(*node);
        frame(0.5f);
        std::vector<float> end = c.read(*node);
        for (std::size_t i = 0; i < c.end.size(); ++i) {
            EXPECT_NEAR(half[i], c.half[i], 1e-4f) << "value " << i;
            EXPECT_EQ(end[i], c.end[i]) << "value " << i;
        }
        EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
    }
}

/// A game's own action: carries the node once round a circle that starts where the node is.
class Orbit : public ActionInterval {
public:
    // The action stores the progress pointer without owning it, so the vector must outlive the
    // action and its clones.
    static Orbit* create(float duration, float radius, std::vector<float>* progress) {
        return autoreleased(new Orbit(duration, radius, progress));
    }
    // Finds the centre when the action starts, not when it is made, so the circle fits wherever
    // the node is by then. A node at (100, 0) with radius 10 gets the centre (90, 0). The base
    // call has to stay, as update relies on target_ and this class does not set it.
    void startWithTarget(Node* target) override {
        ActionInterval::startWithTarget(target);
        centre_ = target->getPosition() - Vec2(radius_, 0);
    }
    // Sets an absolute position from t alone, so steps may be of any size. With the centre (90, 0)
    // and radius 10, t = 0.25 is a quarter turn and gives (90, 10).
    void update(float t) override {
        progress_->push_back(t);
        float angle = 2 * std::numbers::pi_v<float> * t;
        target_->setPosition(centre_ + Vec2(std::cos(angle), std::sin(angle)) * radius_);
    }
    // The copy writes to the same progress vector. The centre is left out because startWithTarget
    // works it out again.
    Orbit* clone() const override { return withTagOf(create(getDuration(), radius_, progress_)); }

private:
    Orbit(float duration, float radius, std::vector<float>* progress)
        : ActionInterval(duration), radius_(radius), progress_(progress) {}

    float radius_;
    std::vector<float>* progress_;
    Vec2 centre_;
};

TEST_F(ActionTiming, GameDefinedIntervalActionRunsAloneAndInsideOtherActions) {
    std::vector<float> progress;
    Node* alone = addNode({100, 0});
    alone->runAction(Orbit::create(1, 10, &progress));
    const Vec2 expected[] = {{100, 0}, {90, 10}, {80, 0}, {90, -10}, {100, 0}};
    for (const Vec2& point : expected) {
        frame(0.25f);
        EXPECT_NEAR(alone->getPositionX(), point.x, 1e-4f);
        EXPECT_NEAR(alone->getPositionY(), point.y, 1e-4f);
    }
    EXPECT_EQ(progress, (std::vector<float>{0, 0.25f, 0.5f, 0.75f, 1}));
    EXPECT_EQ(alone->getNumberOfRunningActions(), 0u);

    // The first orbit has ended and writes no more, so the vector can be reused for the second.
    progress.clear();
    bool orbited = false;
    Node* inside = addNode({100, 0});
    // Only the clone of the eased orbit runs, so the recorded values show that cloning reaches the
    // inner action. Rate 2 squares the progress: 0.25 becomes 0.0625 and 0.75 becomes 0.5625.
    inside->runAction(Sequence::create(EaseIn::create(Orbit::create(1, 10, &progress), 2)->clone(),
                                       CallFunc::create([&] { orbited = true; })));
    frames(5, 0.25f);
    EXPECT_EQ(progress, (std::vector<float>{0, 0.0625f, 0.25f, 0.5625f, 1}));
    EXPECT_TRUE(orbited);
}

}  // namespace
}  // namespace engine
