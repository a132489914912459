#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "progress/PackInfo.h"
#include "simulation/LevelInfo.h"

namespace Tavrino::test {

/// What a pack's level looks like in the menu's strip: opened, passed with how many stars.
struct FixtureLevel {
    bool opened;
    bool passed;
    int stars;
};

/// A pack of levels with no files behind them, named "1", "2", ... in level order.
inline PackInfo* packOf(const std::vector<FixtureLevel>& levels) {
    PackInfo* pack = PackInfo::create();
    pack->setPackPath("data/levels/no-such-pack");
    for (std::size_t i = 0; i < levels.size(); ++i) {
        LevelInfo level;
        level.setId(static_cast<int>(i) + 1);
        level.setLevelName(std::to_string(i + 1));
        level.setFileName(std::to_string(i + 1));
        level.setOpened(levels[i].opened);
        level.setPassed(levels[i].passed);
        level.setStars(static_cast<std::int8_t>(levels[i].stars));
        pack->addLevel(level);
    }
    return pack;
}

/// `count` levels of which the first `opened` are opened and all before the last opened one
/// passed with three stars.
inline std::vector<FixtureLevel> firstOpened(int count, int opened) {
    std::vector<FixtureLevel> levels;
    for (int i = 0; i < count; ++i) levels.push_back({i < opened, i + 1 < opened, 3});
    return levels;
}

}  // namespace Tavrino::test
