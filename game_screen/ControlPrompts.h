#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/base/EventDispatcher.h"
#include "engine/core/Geometry.h"
#include "engine/scene/Node.h"

namespace Tavrino {

class LevelLayer;

/// The lessons of a level that teaches the controls: first a prompt to roll, then, a few
/// blocks on, one to jump. Each floats over the ball, names the controls the player last used
/// (the keyboard's keys, the controller's stick and button by the pad's own names, or the
/// on-screen buttons) and changes with them at once, and leaves as soon as the ball has done
/// what it asks: rolled a block, or jumped. A lesson done before its prompt was due is never
/// shown; lessons stay done through restarts.
class ControlPrompts : public engine::Node {
public:
    enum class Lesson { ROLL, JUMP };
    enum class InputKind { KEYBOARD, CONTROLLER, TOUCH };

    /// What a prompt shows: its action's text key and, as alternatives, rows of controls named
    /// as the player sees them: the keys' caps; on a controller "stick" and "d-pad" while the
    /// d-pad rolls, else the player's buttons by the pad's own labels; the pictures of the
    /// on-screen buttons for touch.
    struct Wording {
        std::string actionKey;
        std::vector<std::vector<std::string>> alternatives;
    };

    /// The ball has rolled when it is this many blocks from where the lesson began.
    static constexpr float ROLL_DONE_BLOCKS = 1;
    /// The jump lesson is due once the ball is this many blocks from its start.
    static constexpr float JUMP_DUE_BLOCKS = 4;
    /// Faster up than this, in blocks per second, and in the air, the ball has jumped: a jump
    /// starts at 13.8, a bounce from a short fall is far slower.
    static constexpr float JUMP_SPEED_SEEN = 7;
    /// Where the prompt floats: its bottom this many blocks above the ball's middle.
    static constexpr float LIFT_BLOCKS = 2.7f;
    static constexpr float FADE_SECONDS = 0.25f;

    /// Prompts over the game the layer draws (not owned; the game screen keeps both).
    static ControlPrompts* create(LevelLayer& level);
    using engine::Node::init;
    bool init(LevelLayer& level);

    /// What the player used last, from the engine's record of the last input.
    static InputKind lastInputKind();
    /// The prompt of `lesson` for the input and, for a controller, the pad's family.
    static Wording wordingFor(Lesson lesson, InputKind input, engine::PadFamily pad);

    /// Follows the ball, opens and closes the lessons, and names the input in use.
    void update(float dt) override;
    /// Places the prompt for the new screen.
    void onVisibleSizeChanged(const engine::Size& visibleSize) override;

    bool isDone(Lesson lesson) const { return done[static_cast<int>(lesson)]; }
    /// The lesson whose prompt is up, if any.
    std::optional<Lesson> getShownLesson() const { return shown; }
    /// The wording of the prompt that is up (empty when none is).
    const Wording& getShownWording() const { return shownWording; }
    /// Null when no prompt is up; one that is leaving is no longer counted.
    engine::Node* getPrompt() const { return prompt; }

private:
    void show(Lesson lesson);
    void finish(Lesson lesson);
    /// Builds the prompt's picture again for the input in use.
    void rebuild();
    void place();

    LevelLayer* level = nullptr;
    engine::Node* prompt = nullptr;
    std::optional<Lesson> shown;
    Wording shownWording;
    InputKind input = InputKind::TOUCH;
    engine::PadFamily pad = engine::PadFamily::GENERIC;
    /// The text size the plate was built at; another one builds it again.
    float builtTextScale = 1;
    std::optional<engine::Vec2> start;
    bool done[2] = {false, false};
};

}  // namespace Tavrino
