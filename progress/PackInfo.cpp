/*
 * Holds a pack's levels and resources in memory and loads level files on demand. The pack path
 * decides the way in: asset packs go straight to the level parser, absolute folders through a
 * size-limited read of a user file first. Both ways meet in `readLevel`, which ties the loaded
 * data to its entry.
 */
#include "progress/PackInfo.h"

#include <fmt/format.h>

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "simulation/JSONLevelParser.h"
#include "simulation/LevelData.h"
#include "simulation/LevelFormat.h"

namespace Tavrino {

PackInfo* PackInfo::create() {
    auto* pack = new PackInfo();
    pack->autorelease();
    return pack;
}

void PackInfo::addLevel(const LevelInfo& level) {
    auto [entry, inserted] = levels.try_emplace(level.getId(), level);
    // The stored copy gets the pointer, not the caller's object, and a dropped duplicate leaves
    // the first entry untouched.
    if (inserted) entry->second.setPackInfo(this);
}

LevelInfo* PackInfo::getLevel(std::int32_t id) {
    auto entry = levels.find(id);
    return entry == levels.end() ? nullptr : &entry->second;
}

LevelData* PackInfo::getLevelDataForId(std::int32_t id) {
    LevelInfo* level = getLevel(id);
    return level ? getLevelDataForLevelInfo(*level) : nullptr;
}

LevelData* PackInfo::getLevelDataForLevelInfo(LevelInfo& level) {
    engine::Result<LevelData*> data = readLevel(level);
    if (!data) {
        engine::Log::diagnostic("PACK", fmt::format("level {} not loaded: {}", level.getId(), data.error()));
        return nullptr;
    }
    return *data;
}

engine::Result<LevelData*> PackInfo::readLevel(LevelInfo& level) {
    engine::Result<LevelData*> data = isInAssets() ? JSONLevelParser::fromFile(levelPath(level)) : readUserLevel(level);
    // The data keeps this address, so `level` must outlive it; a temporary copy would leave it
    // dangling.
    if (data) (*data)->setLevelInfo(&level);
    return data;
}

// An empty path counts as an asset path, and the test comes first because `front` needs a
// non-empty string.
bool PackInfo::isInAssets() const { return packPath.empty() || packPath.front() != '/'; }

engine::Result<LevelData*> PackInfo::readUserLevel(const LevelInfo& level) const {
    const std::string path = levelPath(level);
    engine::Result<std::string> text = engine::FileUtils::getInstance().readUserFile(path, LevelFormat::MAX_FILE_SIZE);
    if (!text) return engine::fail(text.error());
    engine::Result<LevelData*> data = JSONLevelParser::fromData(*text);
    // The parser saw only the text, so the path is put in front of its message here.
    if (!data) return engine::fail(fmt::format("{}: {}", path, data.error()));
    return data;
}

std::string PackInfo::levelPath(const LevelInfo& level) const {
    return fmt::format("{}/{}.json", packPath, level.getFileName());
}

void PackInfo::addResource(const std::string& resourceName, const std::string& path) {
    resources.try_emplace(resourceName, path);
}

std::string PackInfo::getResource(const std::string& resourceName) const {
    auto entry = resources.find(resourceName);
    return entry == resources.end() ? std::string() : entry->second;
}

}  // namespace Tavrino
