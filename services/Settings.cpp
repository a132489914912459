/*
 * Holds the table of settings and works out the value in force for each. Reading goes through
 * three layers: the value for this run, the stored text, then the default; a stored text must pass
 * `Setting::check` before it counts. Both ways of writing check the text first and end in
 * `tellListeners`, which changes the language before a listener hears of it. The table is built
 * once and shared, while run values, listeners and reported texts belong to each object; stored
 * values lie in `UserDataHandler`, common to all objects.
 */
#include "services/Settings.h"

#include <algorithm>
#include <cstdint>

#include "engine/base/Log.h"
#include "engine/core/Arguments.h"
#include "engine/platform/Language.h"
#include "engine/ui/MenuKeys.h"
#include "progress/UserDataHandler.h"
#include "services/Bindings.h"
#include "services/I18N.h"
#include "simulation/Assists.h"

namespace Tavrino {

namespace {

/// A number shown in per cent; its default is 100.
Setting percent(const char* name, const char* labelKey, int minimum, int maximum, int step) {
    Setting setting;
    setting.name = name;
    setting.kind = Setting::Kind::NUMBER;
    setting.minimum = minimum;
    setting.maximum = maximum;
    setting.step = step;
    // `getDefault` hands this out unchecked, so the range and step given must take 100: from 50 in
    // steps of 10, (100 - 50) % 10 is 0.
    setting.defaultValue = "100";
    setting.labelKey = labelKey;
    setting.valueKeys = {"SettingPercent"};
    return setting;
}

Setting choice(const char* name, const char* labelKey, std::vector<std::string> values, std::string defaultValue,
               std::vector<std::string> valueKeys) {
    Setting setting;
    setting.name = name;
    setting.kind = Setting::Kind::CHOICE;
    setting.values = std::move(values);
    setting.defaultValue = std::move(defaultValue);
    setting.labelKey = labelKey;
    // Matched to `values` by place, so both lists must have the same length and order.
    setting.valueKeys = std::move(valueKeys);
    return setting;
}

/// "SettingAssistMoreLives" for "more-lives".
std::string labelKeyOf(const std::string& assist) {
    std::string key = "SettingAssist";
    bool wordStart = true;
    for (char c : assist) {
        if (c == '-') {
            wordStart = true;
            continue;
        }
        // Only a small ASCII letter at the start of a word is raised. In "more-lives" the m
        // becomes M, the hyphen is dropped and sets the flag again, and the l becomes L, giving
        // "MoreLives".
        key += wordStart && c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
        wordStart = false;
    }
    return key;
}

/// Each assist is switched on its own row, labelled with its own text.
Setting assists() {
    Setting setting;
    setting.name = Settings::ASSISTS;
    setting.kind = Setting::Kind::SET;
    setting.values = Assists::getNames();
    // Spelled out as `none`, because `getDefault` takes an empty default to mean the system's
    // language.
    setting.defaultValue = Setting::NO_MEMBERS;
    setting.labelKey = "SettingAssists";
    for (const std::string& name : setting.values) setting.valueKeys.push_back(labelKeyOf(name));
    return setting;
}

std::vector<Setting> makeTable() {
    // The order here is the order `getAll` promises to the screen and --help. In a choice, the
    // values and their text keys must be changed together.
    std::vector<Setting> table = {
        percent(Settings::MUSIC_VOLUME, "SettingMusicVolume", 0, 100, 10),
        percent(Settings::EFFECTS_VOLUME, "SettingEffectsVolume", 0, 100, 10),
        choice(Settings::WINDOW, "SettingWindow", {Settings::WINDOWED, Settings::FULLSCREEN}, Settings::WINDOWED,
               {"SettingWindowed", "SettingFullscreen"}),
        // Sizes of the common screens' shape, from the smallest window the game opens.
        choice(Settings::WINDOW_SIZE, "SettingWindowSize",
               {"960x540", "1280x720", "1600x900", "1920x1080", "2560x1440", "3840x2160"}, "960x540",
               {"SettingWindowSize960", "SettingWindowSize1280", "SettingWindowSize1600", "SettingWindowSize1920",
                "SettingWindowSize2560", "SettingWindowSize3840"}),
        choice(Settings::FRAME_RATE, "SettingFrameRate",
               {Settings::FRAME_RATE_VSYNC, "30", "60", "120", Settings::FRAME_RATE_UNLIMITED}, Settings::FRAME_RATE_VSYNC,
               {"SettingFrameRateVsync", "SettingFrameRate30", "SettingFrameRate60", "SettingFrameRate120",
                "SettingFrameRateUnlimited"}),
        choice(Settings::TOUCH_BUTTONS, "SettingTouchButtons",
               {Settings::TOUCH_BUTTONS_FOR_TOUCH, Settings::TOUCH_BUTTONS_ON, Settings::TOUCH_BUTTONS_OFF},
               Settings::TOUCH_BUTTONS_FOR_TOUCH,
               {"SettingTouchButtonsForTouch", "SettingTouchButtonsOn", "SettingTouchButtonsOff"}),
        // Each language is named in itself, so a player lost in a foreign one finds their own.
        choice(Settings::LANGUAGE, "SettingLanguage", {"en", "ru", "de", "fr", "es"}, "",
               {"LanguageEnglish", "LanguageRussian", "LanguageGerman", "LanguageFrench", "LanguageSpanish"}),
        choice(Settings::REDUCED_MOTION, "SettingReducedMotion", {Settings::OFF, Settings::ON}, Settings::OFF,
               {"SettingOff", "SettingOn"}),
        choice(Settings::HIGH_CONTRAST, "SettingHighContrast", {Settings::OFF, Settings::ON}, Settings::OFF,
               {"SettingOff", "SettingOn"}),
        choice(Settings::TEXT_SIZE, "SettingTextSize", {"100", "125", "150"}, "100",
               {"SettingTextSize100", "SettingTextSize125", "SettingTextSize150"}),
        // The timer waits to be asked for; the ghost of a best run races from the first one.
        choice(Settings::TRIAL_TIMER, "SettingTrialTimer", {Settings::OFF, Settings::ON}, Settings::OFF,
               {"SettingOff", "SettingOn"}),
        choice(Settings::TRIAL_GHOST, "SettingTrialGhost", {Settings::ON, Settings::OFF}, Settings::ON,
               {"SettingOn", "SettingOff"}),
        // Slower than half speed a level no longer plays as it was made to.
        percent(Settings::GAME_SPEED, "SettingGameSpeed", 50, 100, 10),
        assists(),
    };
    // The controls come after the settings written out above, in the order `Bindings` makes them.
    for (Setting& control : Bindings::makeSettings()) table.push_back(std::move(control));
    return table;
}

}  // namespace

Settings& Settings::getInstance() {
    static Settings instance;
    // The engine's screens walk by the player's own keys from the first key on.
    [[maybe_unused]] static const bool menuKeys = [] {
        // Set once, with the first call of `getInstance`. The lambda can use `instance` without
        // capturing it because it is static, and it makes its `Bindings` anew for each key.
        engine::MenuKeys::setMeaning([](engine::KeyCode key) { return Bindings(instance).menuMeaningOf(key); });
        return true;
    }();
    return instance;
}

const std::vector<Setting>& Settings::getAll() {
    // Built on the first call and never changed after, so the pointers `find` returns into it stay
    // good while the program runs.
    static const std::vector<Setting> table = makeTable();
    return table;
}

const Setting* Settings::find(std::string_view name) {
    for (const Setting& setting : getAll()) {
        if (setting.name == name) return &setting;
    }
    return nullptr;
}

engine::Result<std::pair<const Setting*, std::string>> Settings::parseAssignment(std::string_view assignment) {
    // Splits at the first equals sign, so later ones belong to the value. "NAME=" is let through
    // with an empty value, which is left to `check`.
    const std::size_t equals = assignment.find('=');
    if (equals == std::string_view::npos) return engine::fail("not NAME=VALUE");
    const std::string_view name = assignment.substr(0, equals);
    const Setting* setting = find(name);
    if (!setting) return engine::fail("unknown setting '" + std::string(name) + "'");
    const std::string_view value = assignment.substr(equals + 1);
    engine::Result<std::string> checked = setting->check(value);
    // The messages of `check` begin with "must be" and name no setting, so the name goes in front
    // here.
    if (!checked) return engine::fail(setting->name + " " + checked.error());
    return std::make_pair(setting, std::move(*checked));
}

std::string Settings::getDefault(const Setting& setting) {
    if (!setting.defaultValue.empty()) return setting.defaultValue;
    const std::string system = engine::Language::getCurrentCode();
    // `indexOf` tells whether the table offers the system's language: "ru" is returned as it is,
    // while "it" gives way to the engine's default code.
    return setting.indexOf(system) >= 0 ? system : std::string(engine::Language::DEFAULT_CODE);
}

std::vector<std::string> Settings::offeredValues(const Setting& setting, const engine::Size& screen) {
    if (setting.name != WINDOW_SIZE || screen.width <= 0 || screen.height <= 0) return setting.values;
    std::vector<std::string> fitting;
    for (const std::string& value : setting.values) {
        const auto [width, height] = windowSizeOf(value);
        // The first size is taken whatever the screen, which makes it the smallest only while the
        // table lists sizes upwards. A screen of 1400 by 800 gets 960x540 and 1280x720; one of 800
        // by 600 gets 960x540 alone.
        if (fitting.empty() || (static_cast<float>(width) <= screen.width && static_cast<float>(height) <= screen.height)) {
            fitting.push_back(value);
        }
    }
    return fitting;
}

std::pair<int, int> Settings::windowSizeOf(std::string_view value) {
    const std::size_t x = value.find('x');
    if (x == std::string_view::npos) return {0, 0};
    // Each half is read by itself, and one that is not a whole number becomes 0 without spoiling
    // the other.
    return {engine::parseWhole(value.substr(0, x), 0, INT32_MAX).value_or(0),
            engine::parseWhole(value.substr(x + 1), 0, INT32_MAX).value_or(0)};
}

int Settings::framesPerSecondOf(std::string_view value) {
    // The lower bound of 1 makes 0 free to mean no cap: "60" gives 60, "vsync" gives 0.
    return engine::parseWhole(value, 1, INT32_MAX).value_or(0);
}

std::string Settings::getValue(const Setting& setting) const {
    if (auto run = runValues_.find(setting.name); run != runValues_.end()) return run->second;
    return storedValue(setting);
}

std::string Settings::getValue(std::string_view name) const {
    const Setting* setting = find(name);
    // An unknown name reads as an empty text, not as an error.
    return setting ? getValue(*setting) : std::string();
}

int Settings::getNumber(std::string_view name) const {
    const std::string value = getValue(name);
    // Text that is no whole number gives 0, which a caller cannot tell from a real 0 such as muted
    // music.
    return engine::parseWhole(std::string_view(value), INT32_MIN, INT32_MAX).value_or(0);
}

engine::Result<> Settings::setValue(const Setting& setting, std::string_view value) {
    engine::Result<std::string> checked = setting.check(value);
    if (!checked) return engine::fail(checked.error());
    // The value for this run beats the stored one in `getValue`, so it has to go before the
    // listeners read the setting back. It goes only after the check, so a refused value leaves it
    // in place.
    runValues_.erase(setting.name);
    UserDataHandler& store = UserDataHandler::getInstance();
    // Stores the written form, not the text passed in: "070" is kept as "70".
    store.setString(UserDataHandler::formatSetting(setting.name), *checked);
    store.flush();
    tellListeners(setting);
    return {};
}

engine::Result<> Settings::setForRun(const Setting& setting, std::string_view value) {
    engine::Result<std::string> checked = setting.check(value);
    if (!checked) return engine::fail(checked.error());
    // The store is left alone, so the player's own choice comes back once this value is dropped.
    runValues_[setting.name] = *checked;
    tellListeners(setting);
    return {};
}

// No listener is told, so whoever has already acted on a run value keeps it until the next change.
void Settings::clearRunValues() { runValues_.clear(); }

int Settings::addListener(Listener listener) {
    // Ids only count up and are not given out again, so removing an old id twice cannot take away
    // a newer listener.
    const int id = nextListenerId_++;
    listeners_.emplace(id, std::move(listener));
    return id;
}

void Settings::removeListener(int id) { listeners_.erase(id); }

std::string Settings::storedValue(const Setting& setting) const {
    const std::string stored = UserDataHandler::getInstance().getString(UserDataHandler::formatSetting(setting.name), "");
    // An empty text stands for a setting never stored, so the default is used without a report.
    if (stored.empty()) return getDefault(setting);
    engine::Result<std::string> checked = setting.check(stored);
    if (checked) return *checked;
    // Said once for each damaged text: the value is read at every frame some screens draw.
    if (reported_.emplace(setting.name, stored).second) {
        engine::Log::diagnostic("SETTINGS", "stored " + setting.name + " '" + stored + "' " + checked.error() +
                                                "; using " + getDefault(setting));
    }
    // The damaged text stays in the store until `setValue` writes over it.
    return getDefault(setting);
}

void Settings::applyLanguage() const {
    // Read through `getValue`, so a language given for this run is spoken too.
    const std::string code = getValue(LANGUAGE);
    engine::Language::setOverride(code);
    // Said even without --verbose, as at start: whoever ships the files must hear why.
    for (const std::string& line : Loc::I18N::getInstance().reloadAll(code)) engine::Log::warning("tavrino", line);
}

void Settings::tellListeners(const Setting& changed) {
    if (changed.name == LANGUAGE) applyLanguage();
    // A listener may add or remove listeners (a screen rebuilding itself): go over a copy.
    const std::map<int, Listener> listeners = listeners_;
    for (const auto& [id, listener] : listeners) {
        // Skips a listener that an earlier one removed during this round. One added during the
        // round is not in the copy and first hears the next change. The copy also keeps a
        // listener's function alive while it removes itself.
        if (listeners_.count(id)) listener(changed);
    }
}

}  // namespace Tavrino
