#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/base/EventDispatcher.h"
#include "engine/scene/Node.h"
#include "services/Bindings.h"

namespace Tavrino {

/// A row of key hints along a screen's edge, each the player's own controls for a few actions
/// and what they do there ("Esc Continue  ↑ ↓ Navigate  Enter Select"): the keyboard's keys
/// after a key, the pad's own button names after a controller, nothing after the mouse or a
/// finger. It follows the input in use at once. Anchored at its middle; `width` bounds it.
class KeyHints : public engine::Node {
public:
    struct Hint {
        std::vector<Bindings::Action> actions;
        /// The common bundle's key of what the actions do.
        std::string textKey;
    };

    /// The row's height in the units of the screen it is on.
    static constexpr float ROW_HEIGHT = 40;

    static KeyHints* create(std::vector<Hint> hints, float width);
    using engine::Node::init;
    bool init(std::vector<Hint> hints, float width);

    /// The names of a hint's controls: the first key of each action for the keyboard (no pad),
    /// or each action's button as `pad` prints it, the d-pad once where all are its arms.
    static std::vector<std::string> controlsOf(const Hint& hint, std::optional<engine::PadFamily> pad);

    void update(float dt) override;
    /// Builds the row again: the texts in a new language, the keys after a change of bindings.
    void refresh() { rebuild(); }

    /// Whether a row is up, and for which input: the pad's family, or none for the keyboard.
    bool isShown() const { return shown_; }
    std::optional<engine::PadFamily> getShownPad() const { return shownPad_; }

private:
    void rebuild();

    std::vector<Hint> hints_;
    float width_ = 0;
    engine::Node* row_ = nullptr;
    bool shown_ = false;
    std::optional<engine::PadFamily> shownPad_;
};

}  // namespace Tavrino
