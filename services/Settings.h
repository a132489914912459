#pragma once

#include <functional>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Geometry.h"
#include "engine/core/Result.h"
#include "services/Setting.h"

namespace Tavrino {

/// The player's settings beyond the music and sound switches: one table of every setting
/// (`getAll`), their values in the user data store, and values for one run given on the
/// command line. A value the player changes is stored and flushed at once; a stored value that
/// is damaged or out of range reads as the default and is named once under --verbose.
/// Screens and services hear every change through listeners. Main thread only.
class Settings {
public:
    static constexpr const char* MUSIC_VOLUME = "sound.music-volume";
    static constexpr const char* EFFECTS_VOLUME = "sound.effects-volume";
    static constexpr const char* WINDOW = "display.window";
    static constexpr const char* WINDOW_SIZE = "display.window-size";
    static constexpr const char* FRAME_RATE = "display.frame-rate";
    static constexpr const char* TOUCH_BUTTONS = "display.touch-buttons";
    static constexpr const char* LANGUAGE = "display.language";
    static constexpr const char* REDUCED_MOTION = "seeing.reduced-motion";
    static constexpr const char* HIGH_CONTRAST = "seeing.high-contrast";
    /// How large every text is drawn, in per cent of its usual size.
    static constexpr const char* TEXT_SIZE = "seeing.text-size";
    /// The time trial: whether the game screen shows the timer, and whether a level with a best
    /// run is raced against its ghost.
    static constexpr const char* TRIAL_TIMER = "game.timer";
    static constexpr const char* TRIAL_GHOST = "game.ghost";
    /// The help for the games the player starts: how fast the game's clock runs, in percent,
    /// and the set of assists on (`Assists`' names).
    static constexpr const char* GAME_SPEED = "game.speed";
    static constexpr const char* ASSISTS = "game.assists";
    /// The values of a setting that is off or on.
    static constexpr const char* OFF = "off";
    static constexpr const char* ON = "on";
    /// The values of `TOUCH_BUTTONS`: always there, never, or once a finger touches the screen.
    static constexpr const char* TOUCH_BUTTONS_ON = "on";
    static constexpr const char* TOUCH_BUTTONS_OFF = "off";
    static constexpr const char* TOUCH_BUTTONS_FOR_TOUCH = "touch";
    static constexpr const char* WINDOWED = "windowed";
    static constexpr const char* FULLSCREEN = "fullscreen";
    /// The values of `FRAME_RATE` besides a number of frames a second: in step with the
    /// screen's refresh, or as many as the machine draws.
    static constexpr const char* FRAME_RATE_VSYNC = "vsync";
    static constexpr const char* FRAME_RATE_UNLIMITED = "unlimited";

    /// Hears the setting that changed, after its new value reads back.
    using Listener = std::function<void(const Setting& changed)>;

    /// The game's settings, made on first use. A separate model is for tests.
    static Settings& getInstance();

    Settings() = default;
    Settings(const Settings&) = delete;
    Settings& operator=(const Settings&) = delete;

    /// Every setting, in the order the screen and --help show them.
    static const std::vector<Setting>& getAll();
    /// The setting of that name; null for none.
    static const Setting* find(std::string_view name);
    /// NAME=VALUE, as `--set` takes it: the setting and its value in written form, or what is
    /// wrong ("unknown setting 'x'", "sound.music-volume must be 0 to 100 in steps of 10").
    static engine::Result<std::pair<const Setting*, std::string>> parseAssignment(std::string_view assignment);
    /// The default of a setting; the language's is the system's when the game speaks it, else
    /// English.
    static std::string getDefault(const Setting& setting);
    /// The values the settings screen steps through, in the table's order: all of them but for
    /// the window's size, whose sizes must fit in `screen` (the usable part of the screen, in
    /// window coordinates; an empty one takes every size). The smallest size is always offered.
    static std::vector<std::string> offeredValues(const Setting& setting, const engine::Size& screen);
    /// A `WINDOW_SIZE` value as width and height ("1280x720" gives 1280 and 720).
    static std::pair<int, int> windowSizeOf(std::string_view value);
    /// A `FRAME_RATE` value as the frame clock's cap: frames a second, 0 for none (vsync or
    /// unlimited).
    static int framesPerSecondOf(std::string_view value);

    /// The value in force: the one for this run, else the stored one, else the default.
    std::string getValue(const Setting& setting) const;
    std::string getValue(std::string_view name) const;
    /// A number setting's value.
    int getNumber(std::string_view name) const;

    /// Stores the value and flushes, then tells the listeners. A value for this run of the same
    /// setting gives way to it. Fails, changing nothing, for a value the setting does not take.
    engine::Result<> setValue(const Setting& setting, std::string_view value);
    /// The value for this run only: never stored, and it beats the stored one until the player
    /// changes the setting. Fails as `setValue`.
    engine::Result<> setForRun(const Setting& setting, std::string_view value);
    /// Forgets every value for this run (a test's tear-down).
    void clearRunValues();

    /// Speaks the language in force: the engine's language becomes it and the loaded text
    /// bundles are read again in it. Done at start and whenever the language changes, before
    /// the listeners hear it, so screens that rebuild their texts find the new ones.
    void applyLanguage() const;

    /// Returns the listener's id for `removeListener`.
    int addListener(Listener listener);
    void removeListener(int id);

private:
    std::string storedValue(const Setting& setting) const;
    void tellListeners(const Setting& changed);

    std::map<std::string, std::string, std::less<>> runValues_;
    std::map<int, Listener> listeners_;
    int nextListenerId_ = 1;
    /// The damaged stored texts already named under --verbose, by setting.
    mutable std::set<std::pair<std::string, std::string>> reported_;
};

}  // namespace Tavrino
