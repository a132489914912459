/*
 * Turns a pack's property list of maker's times into a map from level id to steps, dropping
 * entries it cannot use, and looks up single levels in it.
 */
#include "progress/MakersTimes.h"

#include <charconv>

#include "engine/platform/FileUtils.h"
#include "progress/PackInfo.h"
#include "simulation/LevelInfo.h"

namespace Tavrino {

namespace {

/// The id a key names, written as the build writes it: decimal digits, an optional minus.
std::optional<std::int32_t> idOf(const std::string& key) {
    std::int32_t id = 0;
    auto [end, error] = std::from_chars(key.data(), key.data() + key.size(), id);
    // The whole key must be a number that fits: "12a" stops before the "a" and an id beyond 32
    // bits gives an error, so neither names a level.
    if (key.empty() || error != std::errc() || end != key.data() + key.size()) return std::nullopt;
    return id;
}

}  // namespace

engine::Result<MakersTimes> MakersTimes::fromFile(const std::string& packFolder) {
    engine::Result<engine::ValueMap> root =
        engine::FileUtils::getInstance().getValueMapFromFile(packFolder + "/" + FILE_NAME);
    if (!root) return engine::fail(root.error());
    return fromValueMap(*root);
}

MakersTimes MakersTimes::fromValueMap(const engine::ValueMap& root) {
    MakersTimes times;
    for (const auto& [key, value] : root) {
        const std::optional<std::int32_t> id = idOf(key);
        if (!id || value.getType() != engine::Value::Type::INTEGER || value.asInt() <= 0) continue;
        times.steps[*id] = value.asInt();
    }
    return times;
}

// Reads the pack's file anew on each call; to ask about many levels of one pack, load it once with
// `fromFile` and use `stepsFor`.
std::optional<int> MakersTimes::forLevel(const LevelInfo& level) {
    const PackInfo* pack = level.getPackInfo();
    if (!pack || pack->getPackPath().empty()) return std::nullopt;
    engine::Result<MakersTimes> times = fromFile(pack->getPackPath());
    if (!times) return std::nullopt;
    return times->stepsFor(level.getId());
}

std::optional<int> MakersTimes::stepsFor(std::int32_t levelId) const {
    const auto found = steps.find(levelId);
    if (found == steps.end()) return std::nullopt;
    return found->second;
}

}  // namespace Tavrino
