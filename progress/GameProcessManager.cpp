#include "progress/GameProcessManager.h"

#include "engine/base/Log.h"
#include "progress/Achievement.h"
#include "progress/HistoryListener.h"
#include "progress/JSONPackInfoParser.h"
#include "progress/NotificationLayer.h"
#include "progress/PerkHolder.h"
#include "progress/ProgressFollower.h"
#include "progress/UserDataHandler.h"
#include "progress/ZaziSkinHolder.h"

namespace Tavrino {

namespace {

ProgressFollower* follower = nullptr;

/// The stored result and opening of one level, merged into its catalogue entry.
void mergeLevel(UserDataHandler& data, PackInfo& pack, LevelInfo& level) {
    GameProcessor::State stored;
    const bool opened = data.isLevelOpened(level, &stored);
    level.setPassed(stored.passed);
    level.setStars(static_cast<std::int8_t>(stored.stars));
    level.setScore(stored.score);
    // A force-opened level keeps its flag whatever the store says, so a missing store entry cannot
    // close it.
    if (!level.getForceOpened()) level.setOpened(opened);
    if (!level.getPassed()) return;
    // A passed level's successors are open: this also repairs a store where they were never
    // marked, whichever side of the passed level their ids lie.
    for (std::int32_t openId : level.getOpenIds()) {
        LevelInfo* next = pack.getLevel(openId);
        if (next && !next->getForceOpened() && !next->getOpened()) data.openLevel(*next, false);
    }
}

/// The pack in `folder`. Pack files are the game's own data: what is wrong with one is named
/// under --verbose, and a pack file that cannot be used gives an empty pack at its path, so the
/// game still starts.
PackInfo* readPack(const std::string& folder) {
    constexpr const char* LOG_AREA = "PACK";
    const engine::Result<JSONPackInfoParser::Reading> reading = JSONPackInfoParser().fromFile(folder.c_str());
    if (!reading) {
        engine::Log::diagnostic(LOG_AREA, reading.error());
        PackInfo* empty = PackInfo::create();
        empty->setPackPath(folder);
        return empty;
    }
    for (const std::string& leftOut : reading->leftOut) engine::Log::diagnostic(LOG_AREA, leftOut);
    return reading->pack;
}

}  // namespace

GameProcessManager& GameProcessManager::getInstance() {
    static GameProcessManager instance;
    return instance;
}

PackInfo* GameProcessManager::loadBasePackSpec(const std::string& folder) {
    PackInfo* pack = loadPackSpec(folder);
    // Assigned only after the restore is done, so `getBasePackSpec` still gives the previous pack
    // while the new one is being merged.
    basePack_ = pack;
    return pack;
}

PackInfo* GameProcessManager::loadPackSpec(const std::string& folder) {
    PackInfo* pack = readPack(folder);
    restoreUserData(pack);
    return pack;
}

void GameProcessManager::restoreUserData(PackInfo* pack) {
    UserDataHandler& data = UserDataHandler::getInstance();
    if (pack) {
        for (auto& [id, level] : pack->getLevels()) mergeLevel(data, *pack, level);
    }
    data.flush();
    HistoryListener::getInstance().restore();
    ZaziSkinHolder::getInstance().restore();
    PerkHolder::getInstance().restore();
    if (follower) follower->userDataRestored();
}

void GameProcessManager::notifyAboutAchievement(Achievement* achievement) {
    if (!achievement || !achievement->isGot()) return;
    // Paying the reward may unlock further achievements inside this call (an earning
    // achievement that pays for the next one). Their banners wait for this one's, so banners
    // come in the order the achievements were got.
    const std::size_t slot = firstBannerSlot_ + bannerSlots_.size();
    bannerSlots_.push_back(nullptr);
    UserDataHandler::getInstance().updateAchievementData(*achievement);
    bannerSlots_[slot - firstBannerSlot_] = achievement;
    while (!bannerSlots_.empty() && bannerSlots_.front()) {
        if (notificationLayer_) notificationLayer_->notifyAboutAchievement(bannerSlots_.front());
        bannerSlots_.pop_front();
        ++firstBannerSlot_;
    }
    if (follower) follower->achievementGot(*achievement);
    HistoryListener::getInstance().notify("ach");
}

void GameProcessManager::setFollower(ProgressFollower* newFollower) { follower = newFollower; }

void GameProcessManager::listenForAchievements(HistoryListener& hub) {
    // The lambda holds `this`, so the manager must outlive the hub's use of it.
    hub.setAchievementHandOff([this](Achievement& achievement) { notifyAboutAchievement(&achievement); });
}

}  // namespace Tavrino
