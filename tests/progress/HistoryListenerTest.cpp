/*
 * Checks the hub that delivers named events to plain subscribers and to achievements. Recording
 * subscribers keep the payloads they get, and scripted achievements become got when their
 * condition holds, so the tests can see who was told what, in which order and how often. They
 * cover registration, delivery order, the hand-off of new achievements even when it emits events
 * itself, the scoped replacement of the game's hub, and the restoring of flags from user data.
 */
#include "progress/HistoryListener.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "progress/UserDataHandler.h"
#include "tests/progress/support/TemporaryUserData.h"
#include "tests/progress/support/TestSubscribers.h"

namespace Tavrino {
namespace {

TEST(HistoryListenerSubscriptions, AreAddedOnePerElementInListOrder) {
    HistoryListener hub;
    RecordingSubscriber a, b, c;
    ScriptedAchievement first("First", 0), second("Second", 0), third("Third", 0), fourth("Fourth", 0);

    hub.addNotifiable("bubble", &a);
    // Each subscription call takes a name with one element, a pair, a name with a list, or a list
    // of pairs; the calls below use every form once for each kind of listener.
    hub.addNotifiable({"bubble", &b});
    hub.addNotifiable("earned", std::vector<Notifiable*>{&b, &c});
    hub.addNotifiable(std::vector<HistoryListener::NotifiablePair>{{"spent", &a}, {"spent", &c}});
    hub.addAchievement("bubble", &first);
    hub.addAchievement({"earned", &second});
    hub.addAchievement("spent", std::vector<Achievement*>{&third, &first});
    hub.addAchievement(std::vector<HistoryListener::AchievementPair>{{"ach", &fourth}});

    int amount = 5;
    hub.notify("bubble");
    hub.notify("earned", &amount);
    // The same variable is reused for the next event. The recorders still hold 5 for "earned", so
    // they copy the value during delivery and do not keep the pointer.
    amount = -2;
    hub.notify("spent", &amount);

    // An event sent without a payload is recorded as 0, so {0, -2} is one "bubble" followed by one
    // "spent".
    EXPECT_EQ(a.payloads, (std::vector<int>{0, -2}));
    EXPECT_EQ(b.payloads, (std::vector<int>{0, 5}));
    EXPECT_EQ(c.payloads, (std::vector<int>{5, -2}));
    // One entry per registration, in registration order.
    EXPECT_EQ(hub.getAchievements(), (std::vector<Achievement*>{&first, &second, &third, &first, &fourth}));
    EXPECT_EQ(fourth.notifications, 0);
}

TEST(HistoryListenerDelivery, ReachesCountersBeforeAchievementsAndIgnoresEventsNobodyHears) {
    HistoryListener hub;
    RecordingSubscriber counter;
    // Registered before the counter, yet it sees the counter's total including this event.
    ScriptedAchievement achievement("Counted", 0, [&] { return counter.payloads.size() == 2; });
    hub.addAchievement("bubble", &achievement);
    hub.addNotifiable("bubble", &counter);

    hub.notify("keyearned");
    hub.notify("bubble");
    EXPECT_FALSE(achievement.isGot());
    // The second bubble makes the counter's size 2 before the achievement looks at it. Were
    // achievements told first, it would still see 1 here and stay not got.
    hub.notify("bubble");
    EXPECT_TRUE(achievement.isGot());
}

TEST(HistoryListenerDelivery, HandsEachNewlyGotAchievementOffOnceAndNeverNotifiesItAgain) {
    HistoryListener hub;
    int bubbles = 0;
    ScriptedAchievement atOne("AtOne", 0, [&] { return bubbles >= 1; });
    ScriptedAchievement atTwo("AtTwo", 0, [&] { return bubbles >= 2; });
    RecordingSubscriber counter;
    counter.reaction = [&] { ++bubbles; };
    hub.addNotifiable("bubble", &counter);
    hub.addAchievement("bubble", std::vector<Achievement*>{&atOne, &atTwo});
    std::vector<std::string> handedOff;
    hub.setAchievementHandOff([&](Achievement& achievement) { handedOff.push_back(achievement.getName()); });

    for (int i = 0; i < 4; ++i) hub.notify("bubble");

    EXPECT_EQ(handedOff, (std::vector<std::string>{"AtOne", "AtTwo"}));
    // AtOne is got on the first bubble and left out of the other three. AtTwo is told of the first
    // two, gets its flag on the second and is then left out as well.
    EXPECT_EQ(atOne.notifications, 1);
    EXPECT_EQ(atTwo.notifications, 2);
}

TEST(HistoryListenerDelivery, AnAchievementGotInANestedDeliveryIsNotHandedOffAgain) {
    // Two achievements of one event whose hand-off emits the same event again, as a reward's
    // "earned" does: each is handed off exactly once.
    HistoryListener hub;
    int earned = 0;
    ScriptedAchievement small("Small", 10, [&] { return earned >= 100; });
    ScriptedAchievement big("Big", 20, [&] { return earned >= 100; });
    RecordingSubscriber counter;
    // Relies on the subscriber recording the payload before it runs its reaction; otherwise back()
    // would read the previous amount, or an empty vector the first time.
    counter.reaction = [&] { earned += counter.payloads.back(); };
    hub.addNotifiable("earned", &counter);
    hub.addAchievement("earned", std::vector<Achievement*>{&small, &big});
    std::vector<std::string> handedOff;
    hub.setAchievementHandOff([&](Achievement& achievement) {
        handedOff.push_back(achievement.getName());
        // A local is enough for the payload, since notify() delivers to the listeners before it
        // returns.
        int reward = achievement.getReward();
        hub.notify("earned", &reward);
    });

    int amount = 100;
    hub.notify("earned", &amount);

    EXPECT_EQ(handedOff.size(), 2u);
    // 100 starts it and each reward is added once: 100 + 10 + 20 = 130. Although "earned" is sent
    // three times, each achievement is notified only once, because the 100 already satisfies both
    // conditions.
    EXPECT_EQ(earned, 130);
    EXPECT_EQ(small.notifications + big.notifications, 2);
}

TEST(HistoryListenerOverride, RedirectsTheGameHubOnlyWhileItLives) {
    HistoryListener& game = HistoryListener::getInstance();
    HistoryListener outer, inner;
    {
        HistoryListener::Override outerOverride(outer);
        EXPECT_EQ(&HistoryListener::getInstance(), &outer);
        {
            // Overrides nest: when the inner one ends, the outer hub is back, not the game's own.
            // They have to end in reverse order of creation, which the blocks ensure.
            HistoryListener::Override innerOverride(inner);
            EXPECT_EQ(&HistoryListener::getInstance(), &inner);
        }
        EXPECT_EQ(&HistoryListener::getInstance(), &outer);
    }
    EXPECT_EQ(&HistoryListener::getInstance(), &game);
}

class HistoryListenerRestoreTest : public TemporaryUserData {};

TEST_F(HistoryListenerRestoreTest, SetsEveryAchievementFromItsStoredFlag) {
    ScriptedAchievement stored("Stored", 0), other("Other", 0), absent("Absent", 0);
    hub.addAchievement("bubble", std::vector<Achievement*>{&stored, &other, &absent});
    // These two start as got, so the test proves that restore() also clears flags and does not
    // merely set them.
    other.setGot(true);
    absent.setGot(true);
    UserDataHandler::getInstance().setInt("ach_Stored_got", 1, UserDataHandler::SHIFT);
    // Only a stored 1 counts as got. A 2 is read as not got, and so is a record that was never
    // written.
    UserDataHandler::getInstance().setInt("ach_Other_got", 2, UserDataHandler::SHIFT);

    hub.restore();

    EXPECT_TRUE(stored.isGot());
    EXPECT_FALSE(other.isGot());
    EXPECT_FALSE(absent.isGot());
}

}  // namespace
}  // namespace Tavrino
