/*
 * Builds the counters and achievements, attaches each to the history event it reacts to, and hands
 * it to the history hub to own. Two templates cover the usual case of one object on one event.
 * `registerContent` runs the steps in order: counters, achievements, goods, and then the link that
 * passes got achievements to the game process manager. Each call makes new objects, so it must run
 * only once.
 */
#include "progress/ContentRegistration.h"

#include <memory>
#include <utility>

#include "progress/Achievements.h"
#include "progress/MakersMark.h"
#include "progress/Counters.h"
#include "progress/GameProcessManager.h"
#include "progress/GoodsRegistration.h"
#include "progress/HistoryListener.h"

namespace Tavrino {

namespace {

template <typename Counter>
void addCounter(HistoryListener& hub, const char* event) {
    auto counter = std::make_unique<Counter>();
    // The hub gets the raw pointer first, because `counter` is null once it has been moved from.
    // The move passes on ownership without relocating the object, so the registered pointer stays
    // valid for as long as the hub keeps it.
    hub.addNotifiable(event, counter.get());
    hub.keep(std::move(counter));
}

template <typename AchievementType>
void addAchievement(HistoryListener& hub, const char* event) {
    auto achievement = std::make_unique<AchievementType>();
    hub.addAchievement(event, achievement.get());
    hub.keep(std::move(achievement));
}

void registerCounters(HistoryListener& hub) {
    addCounter<BubbleCounter>(hub, "bubble");
    addCounter<EarnedCounter>(hub, "earned");
    addCounter<SpentCounter>(hub, "spent");
    // "ach" is sent by `GameProcessManager::notifyAboutAchievement` after the achievement has been
    // stored and its reward paid.
    addCounter<AchievementCounter>(hub, "ach");
    addCounter<RolledCounter>(hub, "distance");
    addCounter<SpeedCounter>(hub, "speed");
    addCounter<HighCounter>(hub, "high");
    addCounter<GameResultCounter>(hub, "gamestate");
    addCounter<KeysSpentCounter>(hub, "keyspent");
}

/// The order is that of the achievements screen.
void registerAchievements(HistoryListener& hub) {
    addAchievement<SmallBubbleAchievement>(hub, "bubble");
    addAchievement<MediumBubbleAchievement>(hub, "bubble");
    addAchievement<BigBubbleAchievement>(hub, "bubble");
    addAchievement<SmallEarnAchievement>(hub, "earned");
    addAchievement<MediumEarnAchievement>(hub, "earned");
    addAchievement<BigEarnAchievement>(hub, "earned");
    addAchievement<SmallSpendAchievement>(hub, "spent");
    addAchievement<MediumSpendAchievement>(hub, "spent");
    addAchievement<BigSpendAchievement>(hub, "spent");
    // Listens to the event that got achievements themselves cause, so getting one achievement can
    // lead straight to this one.
    addAchievement<SmallAchievementForAchievement>(hub, "ach");
    addAchievement<SmallRollAchievement>(hub, "distance");
    addAchievement<MediumRollAchievement>(hub, "distance");
    addAchievement<BigRollAchievement>(hub, "distance");
    addAchievement<SmallHighAchievement>(hub, "high");
    addAchievement<LoserAchievement>(hub, "gamestate");
    addAchievement<NoCheckpointAchievement>(hub, "gamestate");
    // The mark of the rules' "bubblelose" waits for the game's result.
    auto allBubblesLost = std::make_unique<AllBubblesLostAchievement>();
    // One achievement needs two registrations here: its mark hears "bubblelose" and the
    // achievement itself hears "gamestate". `addAchievement` makes a single registration, so the
    // steps are written out, with ownership again handed over last because both pointers are taken
    // through `allBubblesLost`.
    hub.addNotifiable("bubblelose", &allBubblesLost->getAllCaughtMark());
    hub.addAchievement("gamestate", allBubblesLost.get());
    hub.keep(std::move(allBubblesLost));
    addAchievement<SmallThreeStarsAchievement>(hub, "starscount");
    addAchievement<MediumThreeStarsAchievement>(hub, "starscount");
    addAchievement<BigThreeStarsAchievement>(hub, "starscount");
    addAchievement<SmallKeySpendBasedAchievement>(hub, "keyspent");
    addAchievement<SmallMakersAchievement>(hub, MakersMark::HISTORY_KEY);
    addAchievement<MediumMakersAchievement>(hub, MakersMark::HISTORY_KEY);
    addAchievement<BigMakersAchievement>(hub, MakersMark::HISTORY_KEY);
    addAchievement<AllMakersAchievement>(hub, MakersMark::HISTORY_KEY);
}

}  // namespace

void registerContent() {
    HistoryListener& hub = HistoryListener::getInstance();
    registerCounters(hub);
    registerAchievements(hub);
    // The ball skins and the zoom perk are registered here, after the achievements.
    registerGoods();
    // Sets the hub's hand-off, through which a got achievement reaches `notifyAboutAchievement` to
    // be stored, paid and shown.
    GameProcessManager::getInstance().listenForAchievements(hub);
}

}  // namespace Tavrino
