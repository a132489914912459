#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace Tavrino {

class PackInfo;

/// One level's entry in a pack's catalogue: what the pack file says about it, and the player's
/// progress merged in from the store. A plain value, copied into its pack when added.
class LevelInfo {
public:
    /// The bits of the pack file's "special"; each stands on its own beside the others.
    static constexpr std::int32_t NO_INTERSTITIAL_ON_LOSS = 1;
    static constexpr std::int32_t LAST_LEVEL = 2;
    static constexpr std::int32_t NO_VIDEO_OFFER = 4;
    static constexpr std::int32_t TEACHES_CONTROLS = 8;

    /// The pack that holds this entry; not owned, null until `PackInfo::addLevel` stores it.
    PackInfo* getPackInfo() const { return packInfo; }
    void setPackInfo(PackInfo* value) { packInfo = value; }
    /// Unique within its pack; the second half of the level's storage keys.
    std::int32_t getId() const { return id; }
    void setId(std::int32_t value) { id = value; }
    const std::string& getLevelName() const { return levelName; }
    void setLevelName(const std::string& value) { levelName = value; }
    /// Base name of the level file, without folder and extension.
    const std::string& getFileName() const { return fileName; }
    void setFileName(const std::string& value) { fileName = value; }
    /// Whether the level has a stored result.
    bool getPassed() const { return passed; }
    void setPassed(bool value) { passed = value; }
    bool getOpened() const { return opened; }
    void setOpened(bool value) { opened = value; }
    bool getForceOpened() const { return forceOpened; }
    /// A level opened by default is open at once, so this sets `opened` too.
    void setForceOpened(bool value);
    /// Flags for the game screen; read them through the questions below.
    std::int32_t getSpecial() const { return special; }
    void setSpecial(std::int32_t value) { special = value; }
    /// Whether winning this level ends the pack with its congratulations and the credits.
    bool isLastLevel() const { return (special & LAST_LEVEL) != 0; }
    /// Whether a loss may be followed by the offer of a rewarded video.
    bool offersVideoOnLoss() const { return (special & NO_VIDEO_OFFER) == 0; }
    /// Whether a loss asks for an interstitial advert.
    bool showsInterstitialOnLoss() const { return (special & NO_INTERSTITIAL_ON_LOSS) == 0; }
    /// Whether the level teaches a new player the controls, the rings and the exit as it goes.
    bool teachesControls() const { return (special & TEACHES_CONTROLS) != 0; }
    /// The levels that passing this one opens, in file order; the first is the next level.
    const std::vector<std::int32_t>& getOpenIds() const { return openIds; }
    void addOpenId(std::int32_t value);
    /// The best score, -1 when there is none.
    std::int32_t getScore() const { return score; }
    void setScore(std::int32_t value) { score = value; }
    /// When not -1, the bubble count the rules use for the stars in place of the level's own.
    std::int32_t getBubblesForMaxStars() const { return bubblesForMaxStars; }
    void setBubblesForMaxStars(std::int32_t value) { bubblesForMaxStars = value; }
    /// Stars of the best result, 0 to 3.
    std::int8_t getStars() const { return stars; }
    void setStars(std::int8_t value) { stars = value; }

private:
    PackInfo* packInfo = nullptr;
    std::int32_t id = 0;
    std::string levelName;
    std::string fileName;
    bool passed = false;
    bool opened = false;
    bool forceOpened = false;
    std::int32_t special = 0;
    std::vector<std::int32_t> openIds;
    std::int32_t score = -1;
    std::int32_t bubblesForMaxStars = -1;
    std::int8_t stars = 0;
};

}  // namespace Tavrino
