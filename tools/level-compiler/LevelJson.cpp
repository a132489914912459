#include "tools/level-compiler/LevelJson.h"

#include <algorithm>

#include "simulation/LevelDescription.h"

namespace Tavrino {

engine::Result<std::string> levelJsonFor(const LevelSource& level) {
    // A negative side makes no grid, yet the size stays as the source gives it, so that the game's
    // refusal below names it.
    LevelDescription description = LevelDescription::empty(std::max(level.width, 0), std::max(level.height, 0));
    description.width = level.width;
    description.height = level.height;
    for (std::size_t y = 0; y < level.blocks.size() && static_cast<int>(y) < level.height; ++y) {
        for (std::size_t x = 0; x < level.blocks[y].size() && static_cast<int>(x) < level.width; ++x) {
            description.setBlock(static_cast<int>(x), static_cast<int>(y), level.blocks[y][x]);
        }
    }
    description.spawnX = level.spawnX;
    description.spawnY = level.spawnY;
    description.bigBall = level.bigBall;
    for (const LevelSource::Listener& listener : level.listeners) {
        description.listeners.push_back({listener.type, listener.x, listener.y, listener.direction, listener.size});
    }
    for (const LevelSource::Spider& spider : level.spiders) {
        description.spiders.push_back({spider.x, spider.y, spider.firstX, spider.firstY, spider.secondX, spider.secondY,
                                       spider.direction, spider.speed});
    }
    for (const LevelSource::Water& water : level.waters) {
        description.waters.push_back({water.x, water.y, water.width, water.height, water.hermetic});
    }
    // What the game would refuse is refused here, at build time.
    engine::Result<std::string> json = description.toJson();
    if (!json) return engine::fail("the game refuses the compiled level: " + json.error());
    return json;
}

}  // namespace Tavrino
