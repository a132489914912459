#pragma once

#include <set>
#include <string>

#include "engine/base/KeyCode.h"
#include "engine/scene/Layer.h"

namespace engine {
class Event;
class Label;
class Scale9Sprite;
class Sprite;
}  // namespace engine

namespace Tavrino {

/// The title over the backdrop: the logo springs up from below, then a line on a dark plate
/// asks the player to start, in the words of what they last used: a key (any key or controller
/// button) or a tap. The first tap, click, key or button starts the menu music and brings in the
/// main menu; every later one does nothing.
class IntroLayer : public engine::Layer {
public:
    static constexpr const char* LOGO_IMAGE = "graphics/common/logo.png";
    /// The prompts for touch and for keys and controllers, lists in the arrays bundle.
    static constexpr const char* PROMPT_KEY = "TapTheScreen";
    static constexpr const char* KEYS_PROMPT_KEY = "PressAnyKey";
    static constexpr const char* PLATE_IMAGE = "graphics/common/prompt-plate9.png";
    static constexpr const char* MENU_MUSIC = "audio/menu.mp3";
    /// Seconds of the logo's arrival, of its exit after the prompt, of the prompt's exit, of
    /// the fade that ends an intro tapped before the prompt, of the prompt's fade-in and of
    /// each half of its breath.
    static constexpr float ARRIVAL_TIME = 1.2f;
    static constexpr float LOGO_EXIT_TIME = 0.8f;
    static constexpr float PROMPT_EXIT_TIME = 0.4f;
    static constexpr float FADE_TIME = 0.5f;
    static constexpr float BLINK_TIME = 0.7f;
    /// Cream on the plate's deep brown: far above 4.5 : 1 wherever the plate lies.
    static constexpr engine::Color3B PROMPT_COLOR{255, 244, 220};

    static IntroLayer* create();
    bool init() override;
    void onVisibleSizeChanged(const engine::Size& visibleSize) override;
    /// The logo's width: the height / 1.2, but never wider than nine tenths of the screen.
    static float logoWidthFor(const engine::Size& size);

    /// Shows the prompt, one of the texts of the input last used, drawn once at random; none
    /// when the touch list is empty or the intro has already been started.
    void showText();
    /// Ends the intro: the logo leaves (downwards after the prompt, fading before it), then
    /// the main menu replaces the intro in the root layer.
    void startTransition();

    engine::Sprite* getLogo() const { return logo_; }
    /// Null until the prompt is shown.
    engine::Label* getPrompt() const { return prompt_; }
    /// The plate the prompt lies on; null until the prompt is shown.
    engine::Scale9Sprite* getPromptPlate() const { return plate_; }
    bool isStarted() const { return started_; }

    /// The prompt follows the input the player turns to.
    void update(float dt) override;

private:
    /// The first tap, click, key or button: the music starts and the intro leaves.
    void start();
    /// The words for the input last used, at the index drawn for this intro.
    std::string promptText() const;
    /// The plate takes the prompt's size, with its margins.
    void fitPlate();
    void onKeyPressed(engine::KeyCode key, engine::Event* event);
    void onKeyReleased(engine::KeyCode key, engine::Event* event);
    void endIntro();

    engine::Label* prompt_ = nullptr;
    engine::Scale9Sprite* plate_ = nullptr;
    engine::Sprite* logo_ = nullptr;
    /// Which of the prompts was drawn, in whichever list is shown.
    unsigned promptIndex_ = 0;
    bool keysPrompt_ = false;
    std::set<engine::KeyCode> heardPresses_;
    bool started_ = false;
};

}  // namespace Tavrino
