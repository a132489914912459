/*
 * Turns the game's platform calls into messages to the host bridge and brings the host's replies
 * back to the listeners. A request that expects an answer first registers its reply handlers as a
 * group, then sends; the reply handler removes that group and tells the listener, if one is set.
 * Adverts and achievement messages are sent without waiting for a reply. The achievement restore
 * runs the other way: the host triggers it, through a handler registered by `init`.
 */
#include "services/PlatformDepended.h"

#include "engine/core/Value.h"
#include "engine/platform/HostBridge.h"
#include "progress/Achievement.h"
#include "progress/HistoryListener.h"
#include "services/RewardedVideoListener.h"
#include "services/SynchronizationListener.h"

namespace Tavrino {

namespace {

/// The parameter of every request that carries nothing.
const engine::Value NO_PARAMETER(0);

}  // namespace

PlatformDepended& PlatformDepended::getInstance() {
    static PlatformDepended instance(engine::HostBridge::getInstance());
    return instance;
}

void PlatformDepended::init() {
    // This handler is not removed after a call, unlike the reply handlers below, so the host can
    // ask for the achievements repeatedly. It captures `this`, so the object must outlive the
    // registration.
    bridge_.addSelector(ACHIEVEMENTS_GROUP, RESTORE_ACHIEVEMENTS,
                        [this](const engine::Value&) { restoreAchievements(); });
}

void PlatformDepended::showInterstitialAds() { bridge_.send(SHOW_INTERSTITIAL_ADS, NO_PARAMETER); }

void PlatformDepended::showRewardedVideo() {
    // Both outcomes are registered before the request goes out, so even a reply that arrives
    // during `send` finds its handler.
    bridge_.addSelector(REWARDED_VIDEO_GROUP, REWARDED_VIDEO_ERROR,
                        [this](const engine::Value&) { onRewardedVideoReply(false); });
    bridge_.addSelector(REWARDED_VIDEO_GROUP, REWARDED_VIDEO_SUCCESS,
                        [this](const engine::Value&) { onRewardedVideoReply(true); });
    bridge_.send(SHOW_REWARDED_VIDEO, NO_PARAMETER);
}

void PlatformDepended::hasRewardedVideo() {
    // The same name serves as the selector for the reply and as the message sent to the host.
    bridge_.addSelector(HAS_REWARDED_VIDEO_GROUP, HAS_REWARDED_VIDEO,
                        [this](const engine::Value& reply) { onHasRewardedVideoReply(reply); });
    bridge_.send(HAS_REWARDED_VIDEO, NO_PARAMETER);
}

void PlatformDepended::beginSynchronizationProcess() {
    bridge_.addSelector(SYNCHRONIZATION_GROUP, SYNCHRONIZATION_SUCCESS,
                        [this](const engine::Value&) { onSynchronizationReply(true); });
    bridge_.addSelector(SYNCHRONIZATION_GROUP, SYNCHRONIZATION_FAILURE,
                        [this](const engine::Value&) { onSynchronizationReply(false); });
    bridge_.send(SHOW_SAVED_GAMES_UI, NO_PARAMETER);
}

void PlatformDepended::showPlatformAchievementUI() { bridge_.send(SHOW_ACHIEVEMENTS_UI, NO_PARAMETER); }

void PlatformDepended::unlockAchievement(Achievement* achievement) {
    if (!achievement) return;
    // The host gets a map with one entry, the achievement's name, so that name must match what the
    // host knows.
    bridge_.send(UNLOCK_ACHIEVEMENT, engine::Value(engine::ValueMap{{ACHIEVEMENT_NAME_KEY, achievement->getName()}}));
}

void PlatformDepended::restoreAchievements() {
    for (Achievement* achievement : HistoryListener::getInstance().getAchievements()) {
        // Sends each achievement already got, including ones sent before; nothing here records
        // what the host has received.
        if (achievement->isGot()) unlockAchievement(achievement);
    }
}

// Each reply unregisters its group before the listener hears it: a listener that asks again
// from inside its callback registers the group anew, and that new request must keep its
// handlers.

void PlatformDepended::onRewardedVideoReply(bool success) {
    // Success and error share the group, so the first reply also drops the handler for the other
    // outcome.
    bridge_.removeSelectorsInGroup(REWARDED_VIDEO_GROUP);
    // Checked after the removal, so the handlers go away even when nobody is listening.
    if (!rewardedVideoListener_) return;
    if (success) {
        rewardedVideoListener_->rewardedVideoSuccess();
    } else {
        rewardedVideoListener_->rewardedVideoError();
    }
}

void PlatformDepended::onHasRewardedVideoReply(const engine::Value& reply) {
    bridge_.removeSelectorsInGroup(HAS_REWARDED_VIDEO_GROUP);
    // A reply without the flag, or not a map at all, offers no video.
    const engine::ValueMap& answer = reply.asValueMap();
    auto has = answer.find(HAS_KEY);
    // The `end()` test must come first, since the iterator cannot be dereferenced when the key is
    // absent.
    const bool available = has != answer.end() && has->second.asBool();
    if (rewardedVideoListener_) rewardedVideoListener_->hasRewardedVideo(available);
}

void PlatformDepended::onSynchronizationReply(bool success) {
    // Clears both outcomes, so each new synchronisation must go through
    // `beginSynchronizationProcess` to be heard.
    bridge_.removeSelectorsInGroup(SYNCHRONIZATION_GROUP);
    if (!synchronizationListener_) return;
    if (success) {
        synchronizationListener_->synchronizationSuccess();
    } else {
        synchronizationListener_->synchronizationFailure();
    }
}

}  // namespace Tavrino
