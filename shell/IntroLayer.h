#pragma once

#include "engine/scene/Layer.h"

namespace engine {
class Label;
class Sprite;
}  // namespace engine

namespace Tavrino {

/// The title over the backdrop: the logo springs up from below, then a blinking line asks the
/// player to tap. The first tap starts the menu music and brings in the main menu; every later
/// tap does nothing.
class IntroLayer : public engine::Layer {
public:
    static constexpr const char* LOGO_IMAGE = "graphics/common/logo.png";
    static constexpr const char* PROMPT_KEY = "TapTheScreen";
    static constexpr const char* MENU_MUSIC = "audio/menu.mp3";
    /// Seconds of the logo's arrival, of its exit after the prompt, of the prompt's exit, of
    /// the fade that ends an intro tapped before the prompt, and of each half of the blink.
    static constexpr float ARRIVAL_TIME = 1.2f;
    static constexpr float LOGO_EXIT_TIME = 0.8f;
    static constexpr float PROMPT_EXIT_TIME = 0.4f;
    static constexpr float FADE_TIME = 0.5f;
    static constexpr float BLINK_TIME = 0.7f;
    static constexpr engine::Color3B PROMPT_COLOR{110, 62, 22};

    static IntroLayer* create();
    bool init() override;
    void onVisibleSizeChanged(const engine::Size& visibleSize) override;
    /// The logo's width: the height / 1.2, but never wider than nine tenths of the screen.
    static float logoWidthFor(const engine::Size& size);

    /// Shows the blinking prompt, one of the "TapTheScreen" texts at random; none when that
    /// list is empty or the intro has already been tapped.
    void showText();
    /// Ends the intro: the logo leaves (downwards after the prompt, fading before it), then
    /// the main menu replaces the intro in the root layer.
    void startTransition();

    engine::Sprite* getLogo() const { return logo_; }
    /// Null until the prompt is shown.
    engine::Label* getPrompt() const { return prompt_; }
    bool isStarted() const { return started_; }

private:
    void endIntro();

    engine::Label* prompt_ = nullptr;
    engine::Sprite* logo_ = nullptr;
    bool started_ = false;
};

}  // namespace Tavrino
