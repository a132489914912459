/*
 * Turns the text kept in `Settings` into key codes and back, and moves keys between actions
 * without breaking the rules on sharing. A `Bindings` object holds just a pointer to the settings,
 * so queries parse the stored text afresh and there is no cached state to refresh. Changes run
 * from `bind` or `clearKey` through `store`, which formats the key lists and hands them to the
 * settings. One table supplies names, labels and defaults to `makeSettings`, the lookups and
 * `resetToDefaults`.
 */
#include "services/Bindings.h"

#include <algorithm>
#include <array>

#include "services/Settings.h"

namespace Tavrino {

namespace {

using engine::KeyCode;
using Action = Bindings::Action;

struct ActionRow {
    Action action;
    const char* name;
    const char* labelKey;
    const char* defaultKeys;
    const char* defaultButton;
};

// Rows must stand in the order of the `Action` enum, because `rowOf` indexes by the enum's value:
// `PERK` is 3, so row 3 has to be the perk's. The defaults must also repeat no key within a group,
// play or screens, since `resetToDefaults` writes them without a clash check.
constexpr std::array<ActionRow, 11> ACTIONS = {{
    {Action::ROLL_LEFT, "roll-left", "ActionRollLeft", "Left,A", "Left"},
    {Action::ROLL_RIGHT, "roll-right", "ActionRollRight", "Right,D", "Right"},
    {Action::JUMP, "jump", "ActionJump", "Up,Space", "A"},
    {Action::PERK, "perk", "ActionPerk", "Q", "X"},
    {Action::PAUSE, "pause", "ActionPause", "Escape", "Start"},
    {Action::MENU_UP, "up", "ActionUp", "Up", "Up"},
    {Action::MENU_DOWN, "down", "ActionDown", "Down", "Down"},
    {Action::MENU_LEFT, "left", "ActionLeft", "Left", "Left"},
    {Action::MENU_RIGHT, "right", "ActionRight", "Right", "Right"},
    {Action::PRESS, "press", "ActionPress", "Enter,Space", "A"},
    {Action::BACK, "back", "ActionBack", "Escape", "B"},
}};

const ActionRow& rowOf(Action action) { return ACTIONS[static_cast<std::size_t>(action)]; }

constexpr const char* PAD_PREFIX = "Pad";

// Empty pieces are kept: "Q," gives "Q" and "", so a stray comma reaches the name check in
// `parseKeys` instead of vanishing. The pieces are views into `value` and must not outlive its
// text.
std::vector<std::string_view> splitByComma(std::string_view value) {
    std::vector<std::string_view> parts;
    for (std::size_t start = 0;;) {
        const std::size_t comma = value.find(',', start);
        parts.push_back(value.substr(start, comma == std::string_view::npos ? std::string_view::npos : comma - start));
        if (comma == std::string_view::npos) return parts;
        start = comma + 1;
    }
}

}  // namespace

const std::vector<Action>& Bindings::getActions() {
    static const std::vector<Action> actions = [] {
        std::vector<Action> all;
        for (const ActionRow& row : ACTIONS) all.push_back(row.action);
        return all;
    }();
    return actions;
}

// Each row gives two settings that share one label, so the 11 actions and the jump mode make 23.
std::vector<Setting> Bindings::makeSettings() {
    std::vector<Setting> settings;
    for (const ActionRow& row : ACTIONS) {
        Setting keys;
        keys.name = keysSettingName(row.action);
        keys.kind = Setting::Kind::KEYS;
        keys.defaultValue = row.defaultKeys;
        keys.labelKey = row.labelKey;
        settings.push_back(keys);
        Setting button;
        button.name = buttonSettingName(row.action);
        button.kind = Setting::Kind::BUTTON;
        button.defaultValue = row.defaultButton;
        button.labelKey = row.labelKey;
        settings.push_back(button);
    }
    Setting mode;
    mode.name = JUMP_MODE;
    mode.kind = Setting::Kind::CHOICE;
    mode.values = {JUMP_HOLD, JUMP_TOGGLE};
    mode.defaultValue = JUMP_HOLD;
    mode.labelKey = "SettingJumpMode";
    mode.valueKeys = {"SettingJumpHold", "SettingJumpToggle"};
    settings.push_back(mode);
    return settings;
}

std::string Bindings::keysSettingName(Action action) { return std::string("controls.") + rowOf(action).name; }

std::string Bindings::buttonSettingName(Action action) { return keysSettingName(action) + "-button"; }

std::string Bindings::labelKey(Action action) { return rowOf(action).labelKey; }

// Relies on the enum listing the play actions first and `PAUSE` last among them; an action
// inserted elsewhere would land in the wrong group for `findClash`.
bool Bindings::isInPlay(Action action) { return action <= Action::PAUSE; }

bool Bindings::isBindableKey(KeyCode key) {
    return key != KeyCode::NONE && key != KeyCode::OTHER && key != KeyCode::TAB && key != KeyCode::F11 &&
           !engine::isPadKey(key);
}

// `parseButton` accepts nothing outside this list, so a new pad button must be added here before a
// setting can name it.
const std::vector<KeyCode>& Bindings::getBindableButtons() {
    static const std::vector<KeyCode> buttons = {
        KeyCode::BUTTON_A,          KeyCode::BUTTON_B,          KeyCode::BUTTON_X,
        KeyCode::BUTTON_Y,          KeyCode::BUTTON_LEFT_SHOULDER, KeyCode::BUTTON_RIGHT_SHOULDER,
        KeyCode::BUTTON_LEFT_STICK, KeyCode::BUTTON_RIGHT_STICK, KeyCode::BUTTON_BACK,
        KeyCode::BUTTON_START,      KeyCode::PAD_LEFT,          KeyCode::PAD_RIGHT,
        KeyCode::PAD_UP,            KeyCode::PAD_DOWN,
    };
    return buttons;
}

// Pieces are counted before their names are looked up, and the order is kept, because a key's
// position is its slot: "Up,Space" puts Up in slot 0 and Space in slot 1.
engine::Result<std::vector<KeyCode>> Bindings::parseKeys(std::string_view value) {
    const std::vector<std::string_view> names = splitByComma(value);
    if (names.size() > KEY_SLOTS) return engine::fail("more than two keys");
    std::vector<KeyCode> keys;
    for (std::string_view name : names) {
        const KeyCode key = engine::keyCodeFromName(std::string(name).c_str());
        if (!isBindableKey(key)) return engine::fail("no key '" + std::string(name) + "'");
        if (std::find(keys.begin(), keys.end(), key) != keys.end()) return engine::fail("a key twice");
        keys.push_back(key);
    }
    return keys;
}

std::string Bindings::formatKeys(const std::vector<KeyCode>& keys) {
    std::string text;
    for (KeyCode key : keys) text += (text.empty() ? "" : ",") + std::string(engine::keyCodeName(key));
    return text;
}

engine::Result<KeyCode> Bindings::parseButton(std::string_view value) {
    // The prefix keeps pad and keyboard names apart: "A" becomes "PadA", where a bare "A" would
    // mean the letter key.
    const KeyCode button = engine::keyCodeFromName((PAD_PREFIX + std::string(value)).c_str());
    const std::vector<KeyCode>& buttons = getBindableButtons();
    if (std::find(buttons.begin(), buttons.end(), button) == buttons.end()) return engine::fail("no such button");
    return button;
}

// Cuts the prefix off without looking at it, so `button` must be a pad key.
std::string Bindings::formatButton(KeyCode button) {
    return std::string(engine::keyCodeName(button)).substr(std::char_traits<char>::length(PAD_PREFIX));
}

Bindings::Bindings(Settings& settings) : settings_(&settings) {}

Bindings Bindings::game() { return Bindings(Settings::getInstance()); }

std::vector<KeyCode> Bindings::getKeys(Action action) const {
    // The settings model has checked the value already; a damaged one reads as the default.
    return parseKeys(settings_->getValue(keysSettingName(action))).valueOr({});
}

KeyCode Bindings::getButton(Action action) const {
    return parseButton(settings_->getValue(buttonSettingName(action))).valueOr(KeyCode::NONE);
}

KeyCode Bindings::getSlot(Action action, int slot) const {
    // The button slot's number is 2, just past the keyboard slots, so it has to be handled before
    // the index into the keys.
    if (slot == BUTTON_SLOT) return getButton(action);
    const std::vector<KeyCode> keys = getKeys(action);
    return slot >= 0 && slot < static_cast<int>(keys.size()) ? keys[static_cast<std::size_t>(slot)] : KeyCode::NONE;
}

bool Bindings::isBound(Action action, KeyCode key) const {
    // An unreadable button setting reads as NONE, which must not count as a match for a NONE key.
    if (key == KeyCode::NONE) return false;
    if (engine::isPadKey(key)) return getButton(action) == key;
    const std::vector<KeyCode> keys = getKeys(action);
    return std::find(keys.begin(), keys.end(), key) != keys.end();
}

// Sharing across the groups is no clash: by default Space is both jump and press, and binding it
// to the perk reports jump alone.
std::optional<Action> Bindings::findClash(Action action, KeyCode key) const {
    for (Action other : getActions()) {
        if (other != action && isInPlay(other) == isInPlay(action) && isBound(other, key)) return other;
    }
    return std::nullopt;
}

// With the defaults, Escape into the perk's free second slot would strip pause of its only key, so
// this is true; into the perk's first slot it is false, as pause gets Q in return. Buttons are
// exempt because the button slot has one to give back.
bool Bindings::wouldLeaveEmpty(Action action, int slot, KeyCode key) const {
    if (engine::isPadKey(key)) return false;
    const std::optional<Action> clash = findClash(action, key);
    return clash && getKeys(*clash).size() == 1 && getSlot(action, slot) == KeyCode::NONE;
}

// The checks come before the first write. The clashing action is then stored first, with this
// slot's old key, and the action itself after it. Giving D to roll left's slot 0 turns roll
// right's "Right,D" into "Right,Left" and roll left's "Left,A" into "D,A".
engine::Result<> Bindings::bind(Action action, int slot, KeyCode key) {
    const bool button = slot == BUTTON_SLOT;
    if (button ? !engine::isPadKey(key) : (!isBindableKey(key) || slot < 0 || slot >= KEY_SLOTS)) {
        return engine::fail(std::string(engine::keyCodeName(key)) + " cannot go there");
    }
    if (wouldLeaveEmpty(action, slot, key)) return engine::fail("that would leave an action without a key");
    const KeyCode old = getSlot(action, slot);
    if (old == key) return {};
    if (const std::optional<Action> clash = findClash(action, key)) {
        if (button) {
            if (engine::Result<> done = store(*clash, getKeys(*clash), old); !done) return done;
        } else {
            std::vector<KeyCode> theirs = getKeys(*clash);
            std::replace(theirs.begin(), theirs.end(), key, old);
            // A free slot has NONE to give back, which must not be stored as a key: Space into the
            // perk's second slot leaves jump with "Up".
            std::erase(theirs, KeyCode::NONE);
            if (engine::Result<> done = store(*clash, theirs, getButton(*clash)); !done) return done;
        }
    }
    if (button) return store(action, getKeys(action), key);
    std::vector<KeyCode> keys = getKeys(action);
    // A key already in the other slot moves: the action never holds one key twice.
    std::erase(keys, key);
    // Erasing may have shortened the list, so the slot can now lie past its end. For jump's
    // "Up,Space", Up into slot 1 leaves "Space" and is appended, giving "Space,Up".
    if (slot < static_cast<int>(keys.size())) {
        keys[static_cast<std::size_t>(slot)] = key;
    } else {
        keys.push_back(key);
    }
    return store(action, keys, getButton(action));
}

engine::Result<> Bindings::clearKey(Action action, int slot) {
    std::vector<KeyCode> keys = getKeys(action);
    // With two keys present the last one is slot 1, so `pop_back` removes the right key.
    if (slot != 1 || keys.size() < 2) return engine::fail("an action keeps at least one key");
    keys.pop_back();
    return store(action, keys, getButton(action));
}

void Bindings::resetToDefaults() {
    // Writes each default directly instead of through `bind`, whose swaps would move keys between
    // actions while the table is half restored.
    for (const ActionRow& row : ACTIONS) {
        static_cast<void>(settings_->setValue(*Settings::find(keysSettingName(row.action)), row.defaultKeys));
        static_cast<void>(settings_->setValue(*Settings::find(buttonSettingName(row.action)), row.defaultButton));
    }
}

bool Bindings::isToggleJump() const { return settings_->getValue(JUMP_MODE) == JUMP_TOGGLE; }

engine::MenuKeys::Meaning Bindings::menuMeaningOf(KeyCode key) const {
    using Meaning = engine::MenuKeys::Meaning;
    constexpr std::pair<Action, Meaning> MEANINGS[] = {
        {Action::MENU_UP, Meaning::UP},       {Action::MENU_DOWN, Meaning::DOWN}, {Action::MENU_LEFT, Meaning::LEFT},
        {Action::MENU_RIGHT, Meaning::RIGHT}, {Action::PRESS, Meaning::PRESS},    {Action::BACK, Meaning::BACK},
    };
    // The player's bindings are asked first, so a d-pad direction bound to press means press and
    // not a step.
    for (const auto& [action, meaning] : MEANINGS) {
        if (isBound(action, key)) return meaning;
    }
    // A pad's stick and d-pad always walk a screen, as the keyboard's Tab does.
    if (key == KeyCode::PAD_UP || key == KeyCode::PAD_DOWN || key == KeyCode::PAD_LEFT || key == KeyCode::PAD_RIGHT) {
        return engine::MenuKeys::builtInMeaningOf(key);
    }
    return Meaning::NONE;
}

// Both settings are written even when one is unchanged, so callers pass the current value of the
// other. A refused keys value returns before the button is touched.
engine::Result<> Bindings::store(Action action, const std::vector<KeyCode>& keys, KeyCode button) {
    const Setting* keysSetting = Settings::find(keysSettingName(action));
    const Setting* buttonSetting = Settings::find(buttonSettingName(action));
    if (engine::Result<> done = settings_->setValue(*keysSetting, formatKeys(keys)); !done) return done;
    return settings_->setValue(*buttonSetting, formatButton(button));
}

}  // namespace Tavrino
