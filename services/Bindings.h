#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/KeyCode.h"
#include "engine/core/Result.h"
#include "engine/ui/MenuKeys.h"
#include "services/Setting.h"

namespace Tavrino {

class Settings;

/// The player's controls: for every action two keyboard keys (the second may be free) and one
/// controller button, kept as settings ("controls.jump" = "Up,Space", "controls.jump-button" =
/// "A"), so that --set and --help know them and a change is stored at once. Actions come in two
/// groups that never hear a key together, play (rolls, jump, perk, pause) and screens (the
/// focus's four steps, press, back): a key may stand for one action of each group, never for
/// two of one. Every action keeps at least one keyboard key and its button.
class Bindings {
public:
    enum class Action {
        ROLL_LEFT, ROLL_RIGHT, JUMP, PERK, PAUSE, MENU_UP, MENU_DOWN, MENU_LEFT, MENU_RIGHT, PRESS, BACK,
    };
    /// Keyboard keys per action; the slot after them is the controller's button.
    static constexpr int KEY_SLOTS = 2;
    static constexpr int BUTTON_SLOT = KEY_SLOTS;
    static constexpr const char* JUMP_MODE = "controls.jump-mode";
    /// The values of `JUMP_MODE`: the ball bounces while the jump is held, or from one tap to
    /// the next.
    static constexpr const char* JUMP_HOLD = "hold";
    static constexpr const char* JUMP_TOGGLE = "toggle";

    /// Every action, in the order the Controls page lists them.
    static const std::vector<Action>& getActions();
    /// The settings of every action (keys, then button) and the jump mode, in --help's order.
    static std::vector<Setting> makeSettings();
    static std::string keysSettingName(Action action);
    static std::string buttonSettingName(Action action);
    /// The common bundle's key of the action's name ("ActionJump").
    static std::string labelKey(Action action);
    static bool isInPlay(Action action);

    /// A keys value in its one written form: one or two keyboard keys, apart, by comma.
    static engine::Result<std::vector<engine::KeyCode>> parseKeys(std::string_view value);
    static std::string formatKeys(const std::vector<engine::KeyCode>& keys);
    /// A button value: the pad button's name without "Pad" ("A", "Start", "Left").
    static engine::Result<engine::KeyCode> parseButton(std::string_view value);
    static std::string formatButton(engine::KeyCode button);
    /// Whether a keyboard key may be bound: Tab and F11 keep their own meaning everywhere.
    static bool isBindableKey(engine::KeyCode key);
    /// The buttons a binding may name, in --help's order.
    static const std::vector<engine::KeyCode>& getBindableButtons();

    /// Reads and writes the bindings of `settings` (not owned).
    explicit Bindings(Settings& settings);
    /// The game's own, over `Settings::getInstance()`.
    static Bindings game();

    /// The keyboard keys of an action, one or two.
    std::vector<engine::KeyCode> getKeys(Action action) const;
    engine::KeyCode getButton(Action action) const;
    /// What a slot holds: a key, the button, or NONE for a free second key.
    engine::KeyCode getSlot(Action action, int slot) const;
    /// Whether `key` (a keyboard key or a controller button) stands for the action.
    bool isBound(Action action, engine::KeyCode key) const;
    /// The other action of the same group that `key` already stands for, if any.
    std::optional<Action> findClash(Action action, engine::KeyCode key) const;
    /// Whether binding `key` into the slot, giving the clashing action this slot's old key,
    /// would leave that action without any key (its only key taken, nothing to give back).
    bool wouldLeaveEmpty(Action action, int slot, engine::KeyCode key) const;
    /// Puts `key` into the slot (a keyboard key into 0 or 1, a button into `BUTTON_SLOT`). An
    /// action of the same group holding it gets this slot's old key in its place (a swap).
    /// Fails, changing nothing, for a key of the wrong kind or where the swap would leave that
    /// action without a key.
    engine::Result<> bind(Action action, int slot, engine::KeyCode key);
    /// Frees the second key. Fails for the first: an action keeps at least one key.
    engine::Result<> clearKey(Action action, int slot);
    /// Every action's keys and buttons back to the game's own (the jump mode stays).
    void resetToDefaults();

    bool isToggleJump() const;
    /// The screens' meaning of a key in the player's bindings, for the engine's focus.
    engine::MenuKeys::Meaning menuMeaningOf(engine::KeyCode key) const;

private:
    engine::Result<> store(Action action, const std::vector<engine::KeyCode>& keys, engine::KeyCode button);

    Settings* settings_;
};

}  // namespace Tavrino
