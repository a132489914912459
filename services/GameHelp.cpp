/*
 * Gives the game its speed and assists out of the settings' text, and puts a replay's own speed
 * and assists into the settings for a run.
 */
#include "services/GameHelp.h"

#include <string>

#include "services/Settings.h"
#include "simulation/Replay.h"

namespace Tavrino {

int GameHelp::getSpeedPercent() { return Settings::getInstance().getNumber(Settings::GAME_SPEED); }

Assists GameHelp::getAssists() {
    const Setting& setting = *Settings::find(Settings::ASSISTS);
    // The settings hand out only members of the set, and every member is an assist.
    return Assists::fromNames(setting.membersOf(Settings::getInstance().getValue(setting))).valueOr(Assists());
}

// Both values are checked before either is written, so a replay that is refused leaves the
// settings as they were.
engine::Result<> GameHelp::setForRun(const Replay& replay) {
    const engine::Result<Assists> assists = Assists::fromNames(replay.getAssists());
    if (!assists) return engine::fail("played with an assist the game does not have: " + assists.error());
    Settings& settings = Settings::getInstance();
    const Setting& speed = *Settings::find(Settings::GAME_SPEED);
    if (!speed.check(std::to_string(replay.getSpeedPercent()))) {
        return engine::fail("played at " + std::to_string(replay.getSpeedPercent()) + " % speed; the game's speed must be " +
                            speed.describeValues());
    }
    // The same text passed `check` above, so the result is dropped.
    static_cast<void>(settings.setForRun(speed, std::to_string(replay.getSpeedPercent())));
    const Setting& set = *Settings::find(Settings::ASSISTS);
    // Starts from the empty set and not from the player's current one, so a replay without assists
    // also switches the player's off.
    std::string value = Setting::NO_MEMBERS;
    for (const std::string& name : assists->toNames()) value = set.withMember(value, name, true);
    // Written by the set itself: it cannot be refused.
    static_cast<void>(settings.setForRun(set, value));
    return {};
}

}  // namespace Tavrino
