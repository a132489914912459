#pragma once

#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "progress/Notifiable.h"
#include "simulation/HistorySink.h"

namespace Tavrino {

class Achievement;

/// The hub of the game's named history events. Emitters report what happened ("bubble",
/// "distance", "earned", ...); the hub hands each event first to the counters subscribed to it
/// and then to the achievements subscribed to it that are not got yet.
///
/// Events and their payloads (the pointer is only valid during the call):
///   "bubble"     none                       "bubblelose" unsigned int*: bubbles caught
///   "distance"   float*: distance rolled    "speed"      float*: a peak speed
///   "high"       float*: rising speed       "gamestate"  GameProcessor::State*: the result
///   "earned"     int*: money > 0            "spent"      int*: money change <= 0
///   "keyearned"  int*: keys > 0             "keyspent"   int*: key change <= 0
///   "ach"        none                       "starscount" int*: a level's new star count
///   "makers"     int*: levels whose maker's time is beaten, after one more
///
/// Subscriptions are made once at start-up and never removed; subscribers live for the whole
/// process, and the hub owns those it is asked to `keep`. Delivery is synchronous and re-entrant.
class HistoryListener : public HistorySink {
public:
    using NotifiablePair = std::pair<std::string, Notifiable*>;
    using AchievementPair = std::pair<std::string, Achievement*>;
    /// What happens to an achievement the moment it becomes got (storing it, paying its reward,
    /// showing it); the progress manager installs it.
    using AchievementHandOff = std::function<void(Achievement&)>;

    /// While it exists, `getInstance()` gives another hub: tests hear and count the game's
    /// events on a hub of their own and leave the game's hub untouched.
    class Override {
    public:
        explicit Override(HistoryListener& hub);
        ~Override();
        Override(const Override&) = delete;
        Override& operator=(const Override&) = delete;

    private:
        HistoryListener* previous_;
    };

    /// The game's hub, made on first use, or the hub of the innermost `Override`.
    static HistoryListener& getInstance();

    HistoryListener() = default;
    HistoryListener(const HistoryListener&) = delete;
    HistoryListener& operator=(const HistoryListener&) = delete;

    /// Subscribes a counter to an event; each overload adds one subscription per element, in
    /// list order.
    void addNotifiable(const std::string& event, Notifiable* notifiable);
    void addNotifiable(const NotifiablePair& subscription);
    void addNotifiable(const std::string& event, const std::vector<Notifiable*>& notifiables);
    void addNotifiable(const std::vector<NotifiablePair>& subscriptions);

    /// Subscribes an achievement to an event and appends it to the list of all achievements.
    void addAchievement(const std::string& event, Achievement* achievement);
    void addAchievement(const AchievementPair& subscription);
    void addAchievement(const std::string& event, const std::vector<Achievement*>& achievements);
    void addAchievement(const std::vector<AchievementPair>& subscriptions);

    /// Makes the hub own a subscriber it was given, for as long as the hub lives.
    void keep(std::unique_ptr<Notifiable> subscriber) { kept_.push_back(std::move(subscriber)); }

    /// Every registered achievement in registration order (the order of the achievements screen).
    const std::vector<Achievement*>& getAchievements() const { return achievements_; }

    /// Delivers an event: every subscribed counter, then every subscribed achievement that is not
    /// got yet, each in subscription order; an achievement that becomes got is passed to the
    /// hand-off. An event nobody listens to is ignored.
    void notify(const std::string& event, void* payload = nullptr) override;

    /// Sets every achievement's got flag from the user data store.
    void restore();

    /// Installs the hand-off of newly got achievements; without one they are only marked got.
    void setAchievementHandOff(AchievementHandOff handOff) { handOff_ = std::move(handOff); }

private:
    // Per event in subscription order, so that delivery is the same in every run.
    std::unordered_map<std::string, std::vector<Notifiable*>> counters_;
    std::unordered_map<std::string, std::vector<Achievement*>> achievementSubscriptions_;
    std::vector<Achievement*> achievements_;
    AchievementHandOff handOff_;
    std::vector<std::unique_ptr<Notifiable>> kept_;
};

}  // namespace Tavrino
