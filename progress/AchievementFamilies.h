#pragma once

#include <string>
#include <utility>

#include "progress/AchievementImpl.h"
#include "simulation/GameProcessor.h"

namespace Tavrino {

// The ways achievements measure progress. The counter-based ones read a lifetime total from the
// user data store on every event they hear (the counters have already added the event) and are
// got once it reaches their target.

/// Bubbles collected ("d_bubblecounter").
class BubbleBasedAchievement : public AchievementImpl {
public:
    explicit BubbleBasedAchievement(int target) : target(target) {}
    void notify(void* payload) override;
    std::pair<int, int> getProgressInfo() const override;
    bool isIncremental() const override { return true; }
    std::string getTexture() const override { return "graphics/common/bubble.png"; }

private:
    int target;
};

/// Money earned ("d_earned").
class EarnBasedAchievement : public AchievementImpl {
public:
    explicit EarnBasedAchievement(int target) : target(target) {}
    void notify(void* payload) override;
    std::pair<int, int> getProgressInfo() const override;
    bool isIncremental() const override { return true; }
    std::string getTexture() const override { return "graphics/common/coin-ui.png"; }

private:
    int target;
};

/// Money spent ("d_spent").
class SpendBasedAchievement : public AchievementImpl {
public:
    explicit SpendBasedAchievement(int target) : target(target) {}
    void notify(void* payload) override;
    std::pair<int, int> getProgressInfo() const override;
    bool isIncremental() const override { return true; }
    std::string getTexture() const override { return "graphics/common/yobastore-icon.png"; }

private:
    int target;
};

/// Keys spent ("d_keys_spent").
class KeySpendBasedAchievement : public AchievementImpl {
public:
    explicit KeySpendBasedAchievement(int target) : target(target) {}
    void notify(void* payload) override;
    std::pair<int, int> getProgressInfo() const override;
    bool isIncremental() const override { return true; }

private:
    int target;
};

/// Other achievements got ("d_ach").
class AchievementForAchievement : public AchievementImpl {
public:
    explicit AchievementForAchievement(int target) : target(target) {}
    void notify(void* payload) override;
    std::pair<int, int> getProgressInfo() const override;
    bool isIncremental() const override { return true; }
    std::string getTexture() const override { return "graphics/common/cup-ui.png"; }

private:
    int target;
};

/// Whole blocks rolled ("d_rolled").
class RollBasedAchievement : public AchievementImpl {
public:
    explicit RollBasedAchievement(float target) : target(target) {}
    void notify(void* payload) override;
    std::pair<int, int> getProgressInfo() const override;
    bool isIncremental() const override { return true; }
    std::string getTexture() const override { return "graphics/sand/speed.png"; }

private:
    float target;
};

/// The rising-speed record ("d_high"), whole part, against a threshold: all-or-nothing.
class HighBasedAchievement : public AchievementImpl {
public:
    explicit HighBasedAchievement(float threshold) : threshold(threshold) {}
    void notify(void* payload) override;
    std::pair<int, int> getProgressInfo() const override;
    bool isIncremental() const override { return false; }
    std::string getTexture() const override { return "graphics/sand/jump-default.png"; }

private:
    float threshold;
};

/// Levels whose best result has exactly `stars` stars ("d_stars_N").
class StarsCountBasedAchievement : public AchievementImpl {
public:
    StarsCountBasedAchievement(int target, int stars) : target(target), stars(stars) {}
    void notify(void* payload) override;
    std::pair<int, int> getProgressInfo() const override;
    bool isIncremental() const override { return true; }
    std::string getTexture() const override { return "graphics/common/star-active.png"; }

private:
    int target;
    int stars;
};

/// Levels whose maker's time is beaten ("d_makers", see `MakersMark`).
class MakersTimeBasedAchievement : public AchievementImpl {
public:
    explicit MakersTimeBasedAchievement(int target) : target(target) {}
    void notify(void* payload) override;
    std::pair<int, int> getProgressInfo() const override;
    bool isIncremental() const override { return true; }
    std::string getTexture() const override { return "graphics/common/makers-mark.png"; }

private:
    int target;
};

/// Judges one finished game ("gamestate", payload `GameProcessor::State*`): all-or-nothing.
class GameResultBasedAchievement : public AchievementImpl {
public:
    /// Passes the result to `notifyWithGameResult`; an event without one is ignored.
    void notify(void* payload) override;
    bool isIncremental() const override { return false; }
    virtual void notifyWithGameResult(GameProcessor::State* state) = 0;
};

}  // namespace Tavrino
