#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "progress/Achievement.h"
#include "progress/Notifiable.h"

namespace Tavrino {

/// Remembers every notification of an event whose payload is an int (or none, recorded as 0),
/// and runs an optional reaction after recording it.
class RecordingSubscriber : public Notifiable {
public:
    void notify(void* payload) override {
        payloads.push_back(payload ? *static_cast<const int*>(payload) : 0);
        if (reaction) reaction();
    }

    std::vector<int> payloads;
    std::function<void()> reaction;
};

/// An achievement that becomes got when its goal says so on a notification.
class ScriptedAchievement : public Achievement {
public:
    ScriptedAchievement(std::string name, int reward, std::function<bool()> goal = [] { return true; })
        : name_(std::move(name)), reward_(reward), goal_(std::move(goal)) {}

    void notify(void*) override {
        ++notifications;
        if (goal_()) got_ = true;
    }
    void setAchievementListener(AchievementListener*) override {}
    bool isGot() const override { return got_; }
    void setGot(bool got) override { got_ = got; }
    int getReward() const override { return reward_; }
    bool isIncremental() const override { return false; }
    float getProgress() const override { return got_ ? 1.0f : 0.0f; }
    std::pair<int, int> getProgressInfo() const override { return {got_ ? 1 : 0, 1}; }
    const std::string& getName() const override { return name_; }
    std::string getTexture() const override { return {}; }

    int notifications = 0;

private:
    std::string name_;
    int reward_;
    std::function<bool()> goal_;
    bool got_ = false;
};

}  // namespace Tavrino
