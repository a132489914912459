#include "progress/HistoryListener.h"

#include "progress/Achievement.h"
#include "progress/UserDataHandler.h"

namespace Tavrino {

namespace {

HistoryListener* overridingHub = nullptr;

}  // namespace

HistoryListener::Override::Override(HistoryListener& hub) : previous_(overridingHub) { overridingHub = &hub; }

HistoryListener::Override::~Override() { overridingHub = previous_; }

HistoryListener& HistoryListener::getInstance() {
    if (overridingHub) return *overridingHub;
    static HistoryListener instance;
    return instance;
}

void HistoryListener::addNotifiable(const std::string& event, Notifiable* notifiable) {
    counters_[event].push_back(notifiable);
}

void HistoryListener::addNotifiable(const NotifiablePair& subscription) {
    addNotifiable(subscription.first, subscription.second);
}

void HistoryListener::addNotifiable(const std::string& event, const std::vector<Notifiable*>& notifiables) {
    for (Notifiable* notifiable : notifiables) addNotifiable(event, notifiable);
}

void HistoryListener::addNotifiable(const std::vector<NotifiablePair>& subscriptions) {
    for (const NotifiablePair& subscription : subscriptions) addNotifiable(subscription);
}

void HistoryListener::addAchievement(const std::string& event, Achievement* achievement) {
    achievementSubscriptions_[event].push_back(achievement);
    achievements_.push_back(achievement);
}

void HistoryListener::addAchievement(const AchievementPair& subscription) {
    addAchievement(subscription.first, subscription.second);
}

void HistoryListener::addAchievement(const std::string& event, const std::vector<Achievement*>& achievements) {
    for (Achievement* achievement : achievements) addAchievement(event, achievement);
}

void HistoryListener::addAchievement(const std::vector<AchievementPair>& subscriptions) {
    for (const AchievementPair& subscription : subscriptions) addAchievement(subscription);
}

void HistoryListener::notify(const std::string& event, void* payload) {
    // Counters first, so that an achievement reading a lifetime total sees this event in it.
    // Nested events (a reward's "earned", the hand-off's "ach") run to completion inside these
    // loops; the lists are walked by index, so even a subscription added meanwhile is safe.
    if (auto found = counters_.find(event); found != counters_.end()) {
        const std::vector<Notifiable*>& counters = found->second;
        for (size_t i = 0; i < counters.size(); ++i) counters[i]->notify(payload);
    }
    auto found = achievementSubscriptions_.find(event);
    if (found == achievementSubscriptions_.end()) return;
    const std::vector<Achievement*>& achievements = found->second;
    for (size_t i = 0; i < achievements.size(); ++i) {
        Achievement& achievement = *achievements[i];
        // Checked at its turn: one unlocked by a nested delivery is not handed off again.
        if (achievement.isGot()) continue;
        achievement.notify(payload);
        if (achievement.isGot() && handOff_) handOff_(achievement);
    }
}

void HistoryListener::restore() {
    for (Achievement* achievement : achievements_) {
        achievement->setGot(UserDataHandler::getInstance().isAchievementGot(*achievement));
    }
}

}  // namespace Tavrino
