#pragma once

#include <functional>
#include <optional>
#include <string>

#include "engine/scene/Node.h"
#include "simulation/GameProcessor.h"

namespace engine {
class Text;
}

namespace Tavrino {

class CommonButton;

/// One of the player's own levels in the "My levels" list: a plate with the level's name and,
/// on the same line, its stars and best score once it is beaten (or "Not yet beaten"), and under
/// them its four buttons: play, edit, export and delete. Sizes are the list's design units; the row is anchored at its
/// centre.
class MyLevelsRow : public engine::Node {
public:
    static constexpr float WIDTH = 820;
    static constexpr float HEIGHT = 170;
    static constexpr float BUTTON_HEIGHT = 66;
    static constexpr float BUTTON_GAP = 12;
    /// The name's and the status line's font sizes.
    static constexpr float NAME_FONT_SIZE = 28;
    static constexpr float STATUS_FONT_SIZE = 20;
    static constexpr float STAR_HEIGHT = 34;

    enum class Action { PLAY, EDIT, EXPORT, DELETE };
    using ActionHandler = std::function<void(Action)>;

    /// A row for the level called `name`; `result` is its stored result when it is beaten, and
    /// none when it is not. `scale` is the interface scale the buttons' faces are drawn at.
    static MyLevelsRow* create(const std::string& name, const std::optional<GameProcessor::State>& result, float scale,
                               ActionHandler handler);
    using engine::Node::init;
    bool init(const std::string& name, const std::optional<GameProcessor::State>& result, float scale,
              ActionHandler handler);

    CommonButton* getButton(Action action) const { return buttons_[static_cast<int>(action)]; }
    engine::Text* getNameLabel() const { return name_; }
    /// "Not yet beaten", or the best score; null for a beaten level without a stored result.
    engine::Text* getStatusLabel() const { return status_; }
    int getShownStars() const { return stars_; }

private:
    CommonButton* buttons_[4] = {};
    engine::Text* name_ = nullptr;
    engine::Text* status_ = nullptr;
    int stars_ = 0;
};

}  // namespace Tavrino
