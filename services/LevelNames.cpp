/*
 * Builds level names and titles from the text bundles, falling back step by step to the pack
 * file's name. The overloads without bundles fetch the registered ones and hand over to those that
 * take them.
 */
#include "services/LevelNames.h"

#include <iterator>
#include <stdexcept>

#include "progress/PackInfo.h"
#include "services/I18N.h"
#include "services/I18NBundle.h"
#include "simulation/LevelInfo.h"

namespace Tavrino {

std::string LevelNames::nameOf(const LevelInfo& level, const Loc::I18NBundle& names) {
    std::string name = names.get(level.getLevelName());
    return name.empty() ? level.getLevelName() : name;
}

std::string LevelNames::nameOf(const LevelInfo& level) {
    const Loc::I18NBundle* names = Loc::I18N::getInstance().find(Loc::I18N::LEVELS);
    return names ? nameOf(level, *names) : level.getLevelName();
}

int LevelNames::numberOf(const LevelInfo& level) {
    PackInfo* pack = level.getPackInfo();
    if (!pack) return 0;
    const PackInfo::Levels& levels = pack->getLevels();
    const auto entry = levels.find(level.getId());
    // The number is a position, not the id: with ids 10, 20 and 30, level 20 is one step from the
    // start and gets 2.
    return entry == levels.end() ? 0 : static_cast<int>(std::distance(levels.begin(), entry)) + 1;
}

std::string LevelNames::titleOf(const LevelInfo& level, const Loc::I18NBundle& common, const Loc::I18NBundle& names) {
    const std::string name = nameOf(level, names);
    const int number = numberOf(level);
    if (number == 0) return name;
    std::string title = common.format("LevelTitle", common.format("LevelNum", number), name);
    // The title is empty when neither file of `common` has "LevelTitle".
    return title.empty() ? name : title;
}

std::string LevelNames::titleOf(const LevelInfo& level) {
    const Loc::I18NBundle* common = Loc::I18N::getInstance().find(Loc::I18N::COMMON);
    if (!common) return nameOf(level);
    // An empty bundle misses every lookup, so names then come from the pack file.
    static const Loc::I18NBundle noNames;
    const Loc::I18NBundle* names = Loc::I18N::getInstance().find(Loc::I18N::LEVELS);
    return titleOf(level, *common, names ? *names : noNames);
}

}  // namespace Tavrino
