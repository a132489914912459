/*
 * Checks the conversation between the game and its host platform: requests go out as named
 * messages, and replies come back to the listeners. The tests send through a speaker on a bridge,
 * read what a recording host received, then deliver replies and dispatch them as a frame would.
 * Reply handlers exist only between a request and its first answer, so much of the code checks
 * when they appear and disappear. One test uses the game's shared speaker and a second thread to
 * show that answers wait for the main thread.
 */
#include "services/PlatformDepended.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "engine/base/Director.h"
#include "engine/core/Value.h"
#include "engine/platform/HostBridge.h"
#include "engine/scene/Scene.h"
#include "progress/HistoryListener.h"
#include "services/RewardedVideoListener.h"
#include "services/SynchronizationListener.h"
#include "tests/progress/support/TestSubscribers.h"
#include "tests/services/support/RecordingHost.h"

namespace Tavrino {
namespace {

using engine::Value;
using engine::ValueMap;

/// Writes down every answer it hears and the thread it heard it on.
class RecordingListener : public RewardedVideoListener, public SynchronizationListener {
public:
    void rewardedVideoError() override { heard("rewardedVideoError"); }
    void rewardedVideoSuccess() override { heard("rewardedVideoSuccess"); }
    void hasRewardedVideo(bool available) override {
        heard(available ? "hasRewardedVideo true" : "hasRewardedVideo false");
    }
    void synchronizationSuccess() override { heard("synchronizationSuccess"); }
    void synchronizationFailure() override { heard("synchronizationFailure"); }

    // The answer is stored before the reaction runs, so a reaction that leads to further answers
    // keeps them in the order heard. The reaction is optional and skipped when unset.
    void heard(const std::string& answer) {
        answers.push_back(answer);
        threads.push_back(std::this_thread::get_id());
        if (reaction) reaction();
    }

    std::vector<std::string> answers;
    std::vector<std::thread::id> threads;
    std::function<void()> reaction;
};

/// A speaker on a bridge of the test's own, with a host that records what it is sent.
class PlatformDependedTest : public ::testing::Test {
protected:
    void SetUp() override {
        // One listener takes both roles, so its single list shows the order across them and
        // reveals an answer sent to the wrong one.
        platform.setRewardedVideoListener(&listener);
        platform.setSynchronizationListener(&listener);
    }

    /// The host's replies, then the frame that hands them to the game.
    void reply(const std::vector<std::pair<std::string, Value>>& replies) {
        // Delivery only queues the replies. Several passed in one call are therefore dispatched
        // together, which lets a test put a late reply right behind the first.
        for (const auto& [name, value] : replies) bridge.deliverFromHost(name, value);
        bridge.dispatchPending();
    }

    // Declared first because the host and the speaker are both built on it; members are destroyed
    // in reverse order, so the bridge also outlives them.
    engine::HostBridge bridge;
    RecordingHost host{bridge};
    PlatformDepended platform{bridge};
    RecordingListener listener;
};

TEST_F(PlatformDependedTest, RequestsSendTheirMessagesWithTheIntegerZero) {
    // Pointers to member functions let one loop body call each request on the same speaker.
    const struct Case {
        const char* message;
        void (PlatformDepended::*request)();
    } cases[] = {
        {"showInterstitialAds", &PlatformDepended::showInterstitialAds},
        {"showRewardedVideo", &PlatformDepended::showRewardedVideo},
        {"hasRewardedVideo", &PlatformDepended::hasRewardedVideo},
        {"showSavedGamesUI", &PlatformDepended::beginSynchronizationProcess},
        {"showAchievementsUI", &PlatformDepended::showPlatformAchievementUI},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.message);
        // The host is shared by the rows, so the count of one below holds only if earlier messages
        // are removed.
        host.messages.clear();
        (platform.*each.request)();
        ASSERT_EQ(host.messages.size(), 1u);
        EXPECT_EQ(host.messages[0].first, each.message);
        EXPECT_EQ(host.messages[0].second, Value(0));
    }
}

TEST_F(PlatformDependedTest, EachRequestRegistersItsReplyHandlersBeforeItSends) {
    const struct Case {
        const char* message;
        void (PlatformDepended::*request)();
        std::vector<std::string> handlers;
    } cases[] = {
        {"showRewardedVideo", &PlatformDepended::showRewardedVideo, {"rewardedVideoError", "rewardedVideoSuccess"}},
        {"hasRewardedVideo", &PlatformDepended::hasRewardedVideo, {"hasRewardedVideo"}},
        {"showSavedGamesUI", &PlatformDepended::beginSynchronizationProcess,
         {"synchronizationSuccess", "synchronizationFailure"}},
        {"showInterstitialAds", &PlatformDepended::showInterstitialAds, {}},
        {"showAchievementsUI", &PlatformDepended::showPlatformAchievementUI, {}},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.message);
        // Filled in the order of the name list inside the reaction, so a row must name its
        // handlers in that same order.
        std::vector<std::string> registeredWhenSent;
        // Runs while the message is being sent, which is the moment that matters: a host that
        // answers at once would find no handler if registration came after sending.
        host.reaction = [&](const std::string&) {
            for (const char* name : {"rewardedVideoError", "rewardedVideoSuccess", "hasRewardedVideo",
                                     "synchronizationSuccess", "synchronizationFailure"}) {
                if (bridge.hasSelector(name)) registeredWhenSent.push_back(name);
            }
        };
        (platform.*each.request)();
        EXPECT_EQ(registeredWhenSent, each.handlers);
        // No reply arrives in this test, so the handlers would stay registered. Those of
        // showRewardedVideo, for example, would then be counted again in the row for
        // hasRewardedVideo.
        for (const char* group : {"R", "HR", "S"}) bridge.removeSelectorsInGroup(group);
    }
}

TEST_F(PlatformDependedTest, TheFirstReplyReachesTheListenerAndLateOrStrayOnesAreDropped) {
    // In the rows with two replies, both are queued before dispatch. The first one removes the
    // handlers of its request, including the one for the opposite outcome, so the second finds
    // none. The reply "yes" carries no "has" entry and counts as no video.
    const struct Case {
        const char* name;
        void (PlatformDepended::*request)();
        std::vector<std::pair<std::string, Value>> replies;
        std::vector<std::string> heard;
    } cases[] = {
        {"video watched, then a stray error", &PlatformDepended::showRewardedVideo,
         {{"rewardedVideoSuccess", Value(0)}, {"rewardedVideoError", Value(0)}}, {"rewardedVideoSuccess"}},
        {"video failed, then a late success", &PlatformDepended::showRewardedVideo,
         {{"rewardedVideoError", Value(0)}, {"rewardedVideoSuccess", Value(0)}}, {"rewardedVideoError"}},
        {"a video is there", &PlatformDepended::hasRewardedVideo,
         {{"hasRewardedVideo", Value(ValueMap{{"has", Value(true)}})}}, {"hasRewardedVideo true"}},
        {"no video, then a second answer", &PlatformDepended::hasRewardedVideo,
         {{"hasRewardedVideo", Value(ValueMap{{"has", Value(false)}})},
          {"hasRewardedVideo", Value(ValueMap{{"has", Value(true)}})}},
         {"hasRewardedVideo false"}},
        {"an answer without the flag offers no video", &PlatformDepended::hasRewardedVideo,
         {{"hasRewardedVideo", Value("yes")}}, {"hasRewardedVideo false"}},
        {"saved games synchronised", &PlatformDepended::beginSynchronizationProcess,
         {{"synchronizationSuccess", Value(0)}, {"synchronizationFailure", Value(0)}}, {"synchronizationSuccess"}},
        {"saved games failed", &PlatformDepended::beginSynchronizationProcess,
         {{"synchronizationFailure", Value(0)}}, {"synchronizationFailure"}},
        {"a reply to nothing asked", &PlatformDepended::showInterstitialAds,
         {{"rewardedVideoSuccess", Value(0)}, {"synchronizationSuccess", Value(0)}}, {}},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.name);
        listener.answers.clear();
        (platform.*each.request)();
        reply(each.replies);
        EXPECT_EQ(listener.answers, each.heard);
        // Checks the full list of names, not just those of the row, so a handler left over from an
        // earlier row is found too.
        for (const char* name : {"rewardedVideoError", "rewardedVideoSuccess", "hasRewardedVideo",
                                 "synchronizationSuccess", "synchronizationFailure"}) {
            EXPECT_FALSE(bridge.hasSelector(name)) << name;
        }
    }
}

TEST_F(PlatformDependedTest, AListenerMayAskAgainFromInsideItsAnswer) {
    int asked = 0;
    listener.reaction = [&] {
        // Asks again only on the first answer; without the count each answer would lead to another
        // request.
        if (++asked == 1) platform.hasRewardedVideo();
    };
    platform.hasRewardedVideo();
    reply({{"hasRewardedVideo", Value(ValueMap{{"has", Value(false)}})}});
    // This reply is heard only if the handler registered from inside the first answer survived the
    // clean-up that follows that answer.
    reply({{"hasRewardedVideo", Value(ValueMap{{"has", Value(true)}})}});
    EXPECT_EQ(listener.answers, (std::vector<std::string>{"hasRewardedVideo false", "hasRewardedVideo true"}));
}

TEST_F(PlatformDependedTest, ASynchronisationReplyWithoutAListenerIsDropped) {
    // A second speaker on the same bridge with no listeners set, so nobody is there to be told.
    PlatformDepended alone(bridge);
    alone.beginSynchronizationProcess();
    reply({{"synchronizationSuccess", Value(0)}});
    // Success was the reply, yet the failure handler must be gone as well: the pair is cleaned up
    // even when there is no listener.
    EXPECT_FALSE(bridge.hasSelector("synchronizationFailure"));
    // The fixture's speaker shares the bridge and must not pick up an answer to a request it did
    // not make.
    EXPECT_TRUE(listener.answers.empty());
}

TEST_F(PlatformDependedTest, ALaterListenerReplacesTheEarlierOne) {
    RecordingListener later;
    platform.setRewardedVideoListener(&later);
    platform.showRewardedVideo();
    reply({{"rewardedVideoSuccess", Value(0)}});
    EXPECT_TRUE(listener.answers.empty());
    EXPECT_EQ(later.answers, (std::vector<std::string>{"rewardedVideoSuccess"}));
}

TEST_F(PlatformDependedTest, UnlockingSendsTheAchievementsName) {
    ScriptedAchievement achievement("SmallBubbleAchievement", 0);
    platform.unlockAchievement(&achievement);
    // A null achievement is ignored, which is why just one message is expected below.
    platform.unlockAchievement(nullptr);
    ASSERT_EQ(host.messages.size(), 1u);
    EXPECT_EQ(host.messages[0].first, "unlockAchievement");
    EXPECT_EQ(host.messages[0].second, Value(ValueMap{{"name", Value("SmallBubbleAchievement")}}));
}

TEST_F(PlatformDependedTest, RestoringAchievementsReportsEveryGotOneInScreenOrderEveryTime) {
    HistoryListener hub;
    // The speaker is never handed this hub, so it can find the achievements only through the
    // override. Declared after the hub, it is also undone before the hub is destroyed.
    HistoryListener::Override override(hub);
    ScriptedAchievement a("A", 0), b("B", 0), c("C", 0), d("D", 0);
    // The order of adding is the order expected in the messages. B is never marked as got, so its
    // absence shows that locked achievements are skipped.
    for (ScriptedAchievement* each : {&a, &b, &c, &d}) hub.addAchievement("bubble", each);
    a.setGot(true);
    c.setGot(true);
    d.setGot(true);
    // Nothing is requested in this test, so the handler for restoreAchievements has to come from
    // this call.
    platform.init();

    const std::vector<Value> expected = {Value(ValueMap{{"name", Value("A")}}), Value(ValueMap{{"name", Value("C")}}),
                                         Value(ValueMap{{"name", Value("D")}})};
    // Unlike the handlers for requests, this one must stay after it has answered; the second round
    // would send nothing if it were removed.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        host.messages.clear();
        reply({{"restoreAchievements", Value(0)}});
        std::vector<Value> sent;
        for (const auto& [name, value] : host.messages) {
            EXPECT_EQ(name, "unlockAchievement");
            sent.push_back(value);
        }
        EXPECT_EQ(sent, expected);
    }
}

TEST_F(PlatformDependedTest, TheAnswersOfTheGamesSpeakerWaitForTheNextFrameOnTheMainThread) {
    engine::HostBridge& gameBridge = engine::HostBridge::getInstance();
    RecordingHost gameHost(gameBridge);
    PlatformDepended& game = PlatformDepended::getInstance();
    // The shared speaker outlives this test while the listener does not, so the previous one is
    // kept to be put back at the end.
    RewardedVideoListener* previous = game.getRewardedVideoListener();
    game.setRewardedVideoListener(&listener);
    engine::Director& director = engine::Director::getInstance();
    director.runWithScene(engine::Scene::create());

    game.showRewardedVideo();
    EXPECT_EQ(gameHost.names(), (std::vector<std::string>{"showRewardedVideo"}));
    std::thread hostThread([&] { gameBridge.deliverFromHost("rewardedVideoSuccess", Value(0)); });
    // Joining first makes sure that the reply has been delivered, so the empty list below shows
    // that it is waiting and not merely late.
    hostThread.join();
    EXPECT_TRUE(listener.answers.empty());

    // The frame dispatches the shared bridge's queue by itself; no call to dispatchPending is
    // needed here.
    director.drawFrame(1.0f / 60);
    EXPECT_EQ(listener.answers, (std::vector<std::string>{"rewardedVideoSuccess"}));
    ASSERT_EQ(listener.threads.size(), 1u);
    // The reply was delivered on the other thread but must be heard on this one, so listeners can
    // touch game state without locking.
    EXPECT_EQ(listener.threads[0], std::this_thread::get_id());

    director.reset();
    game.setRewardedVideoListener(previous);
}

TEST_F(PlatformDependedTest, ThePlatformOffersEveryServiceAndNoDefaultBackAction) {
    EXPECT_TRUE(platform.isRewardedVideoSupported());
    EXPECT_TRUE(platform.isSynchronizationSupported());
    EXPECT_TRUE(platform.hasPlatformSynchronizationUI());
    EXPECT_TRUE(platform.hasPlatformAchievementUI());
    // These calls have nothing to send, and without an action set the back key does nothing
    // either, so the host must receive no message.
    platform.synchronizationPerformSave();
    platform.synchronizationPerformRestore();
    platform.executeDefaultEscapeKeyAction();
    EXPECT_TRUE(host.messages.empty());
}

TEST_F(PlatformDependedTest, TheBackKeyRunsTheActionTheGameSetOncePerPress) {
    int asked = 0;
    platform.setDefaultEscapeKeyAction([&asked] { ++asked; });
    platform.executeDefaultEscapeKeyAction();
    EXPECT_EQ(asked, 1);
    // Passing null takes the action away, so the next press leaves the count at 1 instead of
    // calling an empty function.
    platform.setDefaultEscapeKeyAction(nullptr);
    platform.executeDefaultEscapeKeyAction();
    EXPECT_EQ(asked, 1);
    EXPECT_TRUE(host.messages.empty());
}

}  // namespace
}  // namespace Tavrino
