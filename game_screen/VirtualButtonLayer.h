#pragma once

#include <array>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/scene/Layer.h"
#include "engine/ui/Widget.h"
#include "simulation/BallHandler.h"

namespace engine {
class Button;
enum class KeyCode;
}  // namespace engine

namespace Tavrino {

class GameInteractionTouchHandler;

/// The on-screen controls over a level: left, right and jump buttons, with the player's keys
/// and controller buttons for the rolls and the jump (`Bindings`) as the same controls. In the
/// toggle jump mode a tap of the jump (key, button or on-screen button) starts the bouncing and
/// the next tap stops it. Their size (normal, big, small) and hand (jump
/// on the right, or on the left for left-handed players) are the player's stored settings,
/// read at creation and checked again every 0.2 s so that a change shows while playing.
/// Game controllers reach it as the same keys (the engine's Gamepads). Whether the buttons show
/// at all is the player's touch buttons setting (`Settings::TOUCH_BUTTONS`), checked as the
/// other two: always, never, or for touch (the default), where they stay hidden until a finger
/// touches the screen, so a mouse player sees the whole level. Steering with keys hides them;
/// a touch anywhere that may show them (any touch when always, a finger's for touch) shows
/// them again. Pausing the layer stops only the settings check: the buttons are nodes of their
/// own and go on hearing touches.
class VirtualButtonLayer : public engine::Layer {
public:
    /// Tag of a button while a finger holds it.
    static constexpr int PRESSED_TAG = 1488;
    /// Tag of the fade that dims a held button.
    static constexpr int FADE_ACTION_TAG = 42;
    /// Opacity of a held button, and how long it takes to dim.
    static constexpr int PRESSED_OPACITY = 80;
    static constexpr float FADE_SECONDS = 0.3f;
    static constexpr float BUTTON_HEIGHT = 140;
    /// Stored size settings.
    static constexpr int SIZE_NORMAL = 0;
    static constexpr int SIZE_BIG = 1;
    static constexpr int SIZE_SMALL = 2;
    static constexpr float BIG_RATIO = 1.2f;
    static constexpr float SMALL_RATIO = 0.75f;
    /// Stored hand settings.
    static constexpr int LAYOUT_CLASSIC = 0;
    static constexpr int LAYOUT_LEFT_HANDED = 1;
    static constexpr float SETTINGS_CHECK_SECONDS = 0.2f;
    /// The width, in button units, that both groups take side by side with a thumb's gap
    /// between them. On a screen narrower than that at the chosen size (a phone held upright)
    /// the buttons are drawn smaller so that they never overlap.
    static constexpr float MIN_LAYOUT_WIDTH = 640;

    static VirtualButtonLayer* create();
    bool init() override;

    /// The control each keyboard key stands for; NONE for keys that steer nothing.
    static BallHandler::Direction directionForKey(engine::KeyCode key);
    /// Every key that stands for `direction` in the player's bindings, the keyboard's first and
    /// the controller's button last.
    static std::vector<engine::KeyCode> keysForDirection(BallHandler::Direction direction);

    /// Who hears the controls (not owned); on the game screen the level layer.
    void setGameInteractionTouchHandler(GameInteractionTouchHandler* handler) { touchHandler = handler; }

    /// One phase of a finger on the button for `direction`: pressed on touching, released
    /// when it lifts or slides off, pressed again when it slides back on.
    void handleTouchEvent(engine::Widget* sender, engine::TouchEventType event, BallHandler::Direction direction);
    bool handleTouch(BallHandler::Direction direction);
    void handleUntouch(BallHandler::Direction direction);

    /// The buttons' scale: the interface scale, by 1.2 for big buttons and 0.75 for small ones;
    /// at most what fits both groups on the screen.
    float getRatio() const;
    /// Scales the groups and puts each button into its group for the hand in use.
    /// Takes the buttons out, letting go of any held, and puts them back for the current size
    /// and settings.
    void layOutAgain();
    void setupSizes(float ratio);
    /// Scales and places the groups for the screen; the buttons stay where they are, a finger
    /// on one keeps holding it, and the stored size and hand stay in use.
    void onVisibleSizeChanged(const engine::Size& visibleSize) override;
    /// Lays the buttons out again when a stored setting changed since the last look.
    void updateButtons(float dt);

    engine::Button* getLeftButton() const { return leftButton; }
    engine::Button* getRightButton() const { return rightButton; }
    engine::Button* getJumpButton() const { return jumpButton; }
    engine::Node* getLeftGroup() const { return leftGroup; }
    engine::Node* getRightGroup() const { return rightGroup; }
    int getButtonSize() const { return buttonSize; }
    bool areButtonsShown() const;
    /// Shows or hides the three buttons, as a touch or a steering key does; a touch anywhere
    /// shows hidden ones again.
    void setButtonsShown(bool shown);
    /// The touch buttons setting in use: `Settings::TOUCH_BUTTONS_ON`, `_OFF` or `_FOR_TOUCH`.
    const std::string& getButtonsMode() const { return buttonsMode; }
    bool isClassicLayout() const { return classicLayout; }
    /// Whether a toggled jump keeps the ball bouncing.
    bool isBouncing() const { return bouncing; }
    /// How high the shown buttons reach from the screen's bottom edge, in design units; 0 while
    /// they are hidden.
    float getCoveredHeight() const;
    /// Hears `getCoveredHeight` whenever the buttons show, hide or are laid out again (at once
    /// with the present height); the game screen keeps the level's view clear of them.
    void setCoverListener(std::function<void(float coveredHeight)> listener);

private:
    /// Scales the groups and places the right-hand one against the screen's right edge.
    void placeGroups(float ratio);
    engine::Button* makeButton(const char* image, const engine::Vec2& position, BallHandler::Direction direction);
    void press(engine::Widget* button, BallHandler::Direction direction);
    void release(engine::Widget* button, BallHandler::Direction direction);
    std::array<std::pair<engine::Button*, BallHandler::Direction>, 3> buttonsWithDirections() const;
    bool anyButtonHeld() const;
    /// Whether a touch from a finger (or else the mouse) brings the buttons in the mode in use.
    bool showsFor(bool finger) const;
    void tellCover() const;

    GameInteractionTouchHandler* touchHandler = nullptr;
    engine::Button* leftButton = nullptr;
    engine::Button* rightButton = nullptr;
    engine::Button* jumpButton = nullptr;
    engine::Node* leftGroup = nullptr;
    engine::Node* rightGroup = nullptr;
    int buttonSize = 0;
    bool classicLayout = false;
    std::string buttonsMode;
    bool bouncing = false;
    std::function<void(float)> coverListener;
};

}  // namespace Tavrino
