/*
 * Exercises both directions of HostBridge. A message sent by the game reaches the host inside
 * send(), while a reply from the host is only queued until dispatchPending() runs its handler on
 * the thread that called it. The handler is looked up when the reply's turn comes, so a handler
 * that removes or adds selectors changes what happens to replies already queued. The tests build
 * their own bridge, except the last, which uses the shared one and lets the Director's frame do
 * the dispatch.
 */
#include "engine/platform/HostBridge.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "engine/base/Director.h"
#include "engine/base/Log.h"

namespace engine {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::Pair;

/// A host that records what the game sends and answers each message at once, as a reply named
/// "<message>Reply" carrying the same value.
class AnsweringHost : public HostEndpoint {
public:
    explicit AnsweringHost(HostBridge& bridge) : bridge_(bridge) {}

    void onMessage(const std::string& name, const Value& value) override {
        received.emplace_back(name, value);
        // Runs inside the game's send(), so when a handler does the sending, this reply arrives in
        // the middle of a dispatch.
        bridge_.deliverFromHost(name + "Reply", value);
    }

    std::vector<std::pair<std::string, Value>> received;

private:
    HostBridge& bridge_;
};

TEST(HostBridge, RunsRepliesFromAnotherThreadOnTheMainThreadInOrder) {
    constexpr int COUNT = 1000;
    HostBridge bridge;
    const std::thread::id mainThread = std::this_thread::get_id();
    std::vector<int> received;
    int offMainThread = 0;
    bridge.addSelector("T", "tick", [&](const Value& value) {
        // Needs no lock although another thread delivers: handlers run inside dispatchPending(),
        // which only the main thread calls here.
        received.push_back(value.asInt());
        if (std::this_thread::get_id() != mainThread) ++offMainThread;
    });

    std::thread host([&] {
        for (int i = 0; i < COUNT; ++i) bridge.deliverFromHost("tick", Value(i));
    });
    // Bounds the wait, so a lost reply ends in the size check below and not in an endless loop.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (received.size() < COUNT && std::chrono::steady_clock::now() < deadline) {
        bridge.dispatchPending();
        std::this_thread::yield();
    }
    host.join();
    // The loop may have ended at the deadline with replies still queued; after the join nothing
    // more can arrive, so this takes the rest.
    bridge.dispatchPending();

    ASSERT_EQ(received.size(), static_cast<size_t>(COUNT));
    for (int i = 0; i < COUNT; ++i) ASSERT_EQ(received[i], i) << "reply " << i << " out of order";
    EXPECT_EQ(offMainThread, 0);
}

TEST(HostBridge, DropsTheRestOfAGroupWhenItsFirstReplyRemovesIt) {
    HostBridge bridge;
    std::vector<std::string> calls;
    const std::string success = "rewardedVideoSuccess";
    const std::string error = "rewardedVideoError";
    for (const std::string& name : {success, error}) {
        bridge.addSelector("R", name, [&bridge, &calls, name](const Value&) {
            bridge.removeSelectorsInGroup("R");
            // The handler has just unregistered itself; what it captured must still be there.
            calls.push_back(name);
        });
    }
    // The group name "HR" contains "R", so this also shows that groups are matched by their whole
    // name.
    bridge.addSelector("HR", "hasRewardedVideo", [](const Value&) {});

    // Both replies are queued before the dispatch. The first handler removes the group, so the
    // second reply finds no selector and is dropped.
    bridge.deliverFromHost(success, Value(0));
    bridge.deliverFromHost(error, Value(0));
    bridge.dispatchPending();

    EXPECT_THAT(calls, ElementsAre(success));
    EXPECT_FALSE(bridge.hasSelector(success));
    EXPECT_FALSE(bridge.hasSelector(error));
    EXPECT_TRUE(bridge.hasSelector("hasRewardedVideo")) << "other groups stay";
}

TEST(HostBridge, LetsAHandlerRegisterItsGroupAgainWhileItRuns) {
    HostBridge bridge;
    std::vector<std::string> calls;
    bridge.addSelector("HR", "hasRewardedVideo", [&](const Value& reply) {
        // Removes the handler that is running. Its reply is still read further down, so the value
        // has to outlive the registration.
        bridge.removeSelectorsInGroup("HR");
        // The listener's answer is a new request, which registers the group anew.
        bridge.addSelector("HR", "hasRewardedVideo", [&](const Value&) { calls.push_back("second request"); });
        calls.push_back(reply.asValueMap().at("has").asBool() ? "has" : "has not");
    });

    bridge.deliverFromHost("hasRewardedVideo", ValueMap{{"has", Value(false)}});
    // This reply was queued while the first handler was registered but runs the new one, which
    // ignores the value; hence "second request" and not "has".
    bridge.deliverFromHost("hasRewardedVideo", ValueMap{{"has", Value(true)}});
    bridge.dispatchPending();

    EXPECT_THAT(calls, ElementsAre("has not", "second request"));
}

TEST(HostBridge, KeepsRepliesDeliveredDuringADispatchForTheNextOne) {
    HostBridge bridge;
    AnsweringHost host(bridge);
    bridge.setHost(&host);
    std::vector<std::string> calls;
    bridge.addSelector("S", "start", [&](const Value&) {
        calls.push_back("start");
        // One reply comes back through the host and one is delivered directly; both must wait, or
        // a handler that keeps causing replies could hold a single dispatch for ever.
        bridge.send("showSavedGamesUI", Value(0));
        bridge.deliverFromHost("direct", Value(0));
    });
    bridge.addSelector("S", "showSavedGamesUIReply", [&](const Value&) { calls.push_back("host reply"); });
    bridge.addSelector("S", "direct", [&](const Value&) { calls.push_back("direct"); });

    bridge.deliverFromHost("start", Value(0));
    bridge.dispatchPending();
    EXPECT_THAT(calls, ElementsAre("start"));
    // The message itself did not wait: the host had it during the first dispatch.
    EXPECT_THAT(host.received, ElementsAre(Pair("showSavedGamesUI", Value(0))));

    bridge.dispatchPending();
    EXPECT_THAT(calls, ElementsAre("start", "host reply", "direct"));
}

TEST(HostBridge, SendsTheNameAndValueToTheHost) {
    HostBridge bridge;
    AnsweringHost host(bridge);
    bridge.setHost(&host);
    const Value name = ValueMap{{"name", Value("SmallBubbleAchievement")}};
    bridge.send("unlockAchievement", name);
    EXPECT_THAT(host.received, ElementsAre(Pair("unlockAchievement", name)));
}

TEST(HostBridge, DropsWhatHasNobodyToReceiveItAndNamesItUnderVerbose) {
    HostBridge bridge;
    int handled = 0;
    bridge.addSelector("A", "restoreAchievements", [&](const Value&) { ++handled; });
    // Verbose logging is a setting of the whole process, so it is switched off again once the
    // output is captured.
    Log::setVerbose(true);
    ::testing::internal::CaptureStderr();
    // No host is attached to this bridge, so the message has nowhere to go.
    bridge.send("showInterstitialAds", Value(0));
    bridge.deliverFromHost("strayReply", Value(0));
    bridge.deliverFromHost("restoreAchievements", Value(0));
    bridge.dispatchPending();
    const std::string printed = ::testing::internal::GetCapturedStderr();
    Log::setVerbose(false);

    EXPECT_EQ(handled, 1) << "a dropped reply does not stop the ones after it";
    EXPECT_THAT(printed, HasSubstr("showInterstitialAds"));
    EXPECT_THAT(printed, HasSubstr("strayReply"));
}

TEST(HostBridge, RunsRepliesInTheDirectorsNextFrame) {
    HostBridge& bridge = HostBridge::getInstance();
    int handled = 0;
    bridge.addSelector("frame test", "frameTestReply", [&](const Value&) { ++handled; });
    bridge.deliverFromHost("frameTestReply", Value(0));
    EXPECT_EQ(handled, 0);
    Director::getInstance().drawFrame(0);
    // The bridge outlives this test and the handler refers to a local variable, so the group must
    // go before the function returns.
    bridge.removeSelectorsInGroup("frame test");
    EXPECT_EQ(handled, 1);
}

}  // namespace
}  // namespace engine
