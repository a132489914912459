/*
 * Notifies a bubble of ball positions and checks the three effects of catching it: one report to
 * its state receiver, one event to the history, and a hidden drawing. Repeated notifications must
 * add nothing until reset is called. The history listener is shared by the whole process, so its
 * events are counted as a difference.
 */
#include "simulation/Bubble.h"

#include <gtest/gtest.h>

#include "engine/core/RefPtr.h"
#include "engine/scene/Node.h"
#include "progress/HistoryListener.h"
#include "progress/Notifiable.h"
#include "tests/simulation/support/ObjectTestDoubles.h"

namespace Tavrino {
namespace {

using engine::Vec2;
using test::ballAt;

/// Counts the game's "bubble" history events; it lives as long as the history it listens to.
class BubbleEvents : public Notifiable {
public:
    static BubbleEvents& get() {
        // The initialiser runs once, so the counter is registered a single time however often get
        // is called. Its count carries over between tests and must be compared with an earlier
        // reading.
        static BubbleEvents* events = [] {
            auto* created = new BubbleEvents();
            HistoryListener::getInstance().addNotifiable("bubble", created);
            return created;
        }();
        return *events;
    }
    void notify(void*) override { ++count; }

    int count = 0;
};

TEST(Bubble, IsCaughtOnceEvenAtTheVeryEdge) {
    struct Case {
        float ballX;
        bool caught;
    };
    // The bubble at (3, 1) is centred at (3.5, 1.5); a small ball touches it from x 4.5.
    const Case cases[] = {{4.5f, true}, {4.51f, false}, {3.5f, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ballX);
        Bubble bubble(Vec2(3, 1), BallHandler::NONE);
        test::RecordingStateReceiver rules;
        bubble.setListener(&rules);
        BallHandler ball = ballAt(Vec2(c.ballX, 1.5f));
        // The second notification at the same spot must not produce another report.
        bubble.notify(ball);
        bubble.notify(ball);
        ASSERT_EQ(rules.reports.size(), c.caught ? 1u : 0u);
        if (c.caught) {
            EXPECT_EQ(rules.reports[0].code, 9);
            EXPECT_EQ(rules.reports[0].b, 1);
            EXPECT_EQ(rules.reports[0].point, Vec2(3.5f, 1.5f));
        }
    }
}

TEST(Bubble, TellsTheHistoryAndHidesItsDrawing) {
    BubbleEvents& events = BubbleEvents::get();
    int before = events.count;
    Bubble bubble(Vec2(0, 0), BallHandler::NONE);
    // The drawing is made before the catch so that there is something to hide. The opacity changes
    // on its child, not on the returned node.
    engine::RefPtr<engine::Node> drawing = bubble.toNode();
    ASSERT_TRUE(drawing);
    ASSERT_EQ(drawing->getChildrenCount(), 1u);
    BallHandler ball = ballAt(Vec2(0.5f, 0.5f));
    bubble.notify(ball);
    EXPECT_EQ(events.count, before + 1);
    EXPECT_EQ(drawing->getChildren()[0]->getOpacity(), 0);
    bubble.notify(ball);
    EXPECT_EQ(events.count, before + 1);
}

TEST(Bubble, ResetPutsItBack) {
    Bubble bubble(Vec2(0, 0), BallHandler::NONE);
    test::RecordingStateReceiver rules;
    bubble.setListener(&rules);
    BallHandler ball = ballAt(Vec2(0.5f, 0.5f));
    bubble.notify(ball);
    bubble.reset();
    EXPECT_FALSE(bubble.isCaught());
    bubble.notify(ball);
    // Two reports with code 9, one from each side of the reset.
    EXPECT_EQ(rules.codes(), (std::vector<int>{9, 9}));
}

}  // namespace
}  // namespace Tavrino
