#pragma once

namespace Tavrino {

/// Hears the host's answers about rewarded videos. Answers come on the main thread, between
/// frames; a listener that changes the scene defers its work by a call action on its own node.
class RewardedVideoListener {
public:
    virtual ~RewardedVideoListener() = default;
    /// The video was not shown or not watched to the end: no reward.
    virtual void rewardedVideoError() = 0;
    /// The video was watched: grant the reward.
    virtual void rewardedVideoSuccess() = 0;
    /// The answer to `PlatformDepended::hasRewardedVideo`.
    virtual void hasRewardedVideo(bool available) = 0;
};

}  // namespace Tavrino
