#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <unordered_map>

#include "engine/core/Ref.h"
#include "engine/core/Result.h"
#include "simulation/LevelInfo.h"

namespace Tavrino {

class LevelData;

/// A level pack's catalogue: its names, its levels by ascending id and its named resources.
/// Reference-counted; the levels' `LevelInfo` entries live inside it, so the pack must outlive
/// every game and every pointer to an entry taken from it.
class PackInfo : public engine::Ref {
public:
    using Levels = std::map<std::int32_t, LevelInfo>;
    using Resources = std::unordered_map<std::string, std::string>;

    /// A new, empty, autoreleased pack.
    static PackInfo* create();

    /// The pack folder in the asset tree, as given to the reader, without a trailing '/'; or an
    /// absolute folder outside it (the player's own levels in the data folder).
    const std::string& getPackPath() const { return packPath; }
    void setPackPath(const std::string& value) { packPath = value; }
    /// The first half of every level's storage key; never changes once players have progress.
    const std::string& getInternalName() const { return internalName; }
    void setInternalName(const std::string& value) { internalName = value; }
    const std::string& getName() const { return name; }
    void setName(const std::string& value) { name = value; }
    const std::string& getAuthor() const { return author; }
    void setAuthor(const std::string& value) { author = value; }
    const std::string& getCopyright() const { return copyright; }
    void setCopyright(const std::string& value) { copyright = value; }
    const std::string& getLevelFormat() const { return levelFormat; }
    void setLevelFormat(const std::string& value) { levelFormat = value; }

    /// Stores a copy under the level's id and points it at this pack. A level whose id is
    /// already present is dropped: the first one stays.
    void addLevel(const LevelInfo& level);
    /// The entry for the id, or null when the pack has no such level.
    LevelInfo* getLevel(std::int32_t id);
    /// Every level by ascending id; entries are changed in place by the progress restore and
    /// after a win.
    Levels& getLevels() { return levels; }
    const Levels& getLevels() const { return levels; }
    /// Forgets the level with this id; false when the pack has none.
    bool removeLevel(std::int32_t id) { return levels.erase(id) > 0; }

    /// `getLevelDataForLevelInfo` for the pack's level with this id; null when there is none.
    LevelData* getLevelDataForId(std::int32_t id);
    /// `readLevel`, with a level that cannot be read named under --verbose and given as null, so
    /// a bad file never stops the game.
    LevelData* getLevelDataForLevelInfo(LevelInfo& level);
    /// Loads the level's file (`levelPath`) and attaches `level` to it (pass the pack's own entry:
    /// the level data keeps a pointer to it); autoreleased. Fails, naming the file, when it is
    /// missing or not a playable level.
    engine::Result<LevelData*> readLevel(LevelInfo& level);
    /// Where the level's file lies in the assets, or in the absolute pack folder: pack path + "/" +
    /// file name + ".json".
    std::string levelPath(const LevelInfo& level) const;

    /// Keeps the first path given for a name.
    void addResource(const std::string& resourceName, const std::string& path);
    /// The path under the name, or an empty string when there is none.
    std::string getResource(const std::string& resourceName) const;
    const Resources& getResources() const { return resources; }

private:
    PackInfo() = default;
    /// Whether the pack path is a folder of the asset tree rather than an absolute one.
    bool isInAssets() const;
    /// The level's file in an absolute pack folder, read as a file the player keeps.
    engine::Result<LevelData*> readUserLevel(const LevelInfo& level) const;

    std::string packPath;
    std::string internalName;
    std::string name;
    std::string author;
    std::string copyright;
    std::string levelFormat;
    Levels levels;
    Resources resources;
};

}  // namespace Tavrino
