#include "services/GameHelp.h"

#include "services/Settings.h"

namespace Tavrino {

int GameHelp::getSpeedPercent() { return Settings::getInstance().getNumber(Settings::GAME_SPEED); }

Assists GameHelp::getAssists() {
    const Setting& setting = *Settings::find(Settings::ASSISTS);
    // The settings hand out only members of the set, and every member is an assist.
    return Assists::fromNames(setting.membersOf(Settings::getInstance().getValue(setting))).valueOr(Assists());
}

}  // namespace Tavrino
