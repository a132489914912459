#pragma once

#include <functional>
#include <string>

#include "engine/scene/Layer.h"

namespace engine {
class FocusNavigator;
class Text;
}  // namespace engine

namespace Tavrino {

class AbstractWindow;
class CommonBackground;
class CommonButton;

/// What the confirmation and the information dialogs share: a full-screen layer with a
/// dimmer and a 600 × 250 window in the middle that shows a message, answered by the buttons
/// the dialog adds. A message with more lines than that room holds makes the window taller. A tap on the dimmer closes the dialog without its success handler.
///
/// The buttons can be played with the keyboard and a controller.
///
/// The dialog answers once: after the first answer (a button or the dimmer) it slides out
/// and removes itself, and every later click is ignored, so a handler that pays or spends
/// never runs twice. The handler may remove the screen that holds the dialog.
class ModalDialog : public engine::Layer {
public:
    static constexpr float WINDOW_WIDTH = 600;
    static constexpr float WINDOW_HEIGHT = 250;
    static constexpr float TEXT_FONT_SIZE = 24;
    static constexpr float HIDE_SECONDS = 0.3f;
    /// The buttons' centres lie this high above the window's bottom edge.
    static constexpr float BUTTON_Y = 60;

    bool init() override;

    void setText(const std::string& text);
    /// Runs after the dialog was answered with "Yes" (or "Ok"), once the dialog started to
    /// close.
    void setSuccessHandler(std::function<void()> handler);
    /// Slides the window out and fades the dimmer, then removes the dialog. Later calls do
    /// nothing.
    void hideScreen();

    /// The window takes its place in the middle and its scale again; the dimmer covers the
    /// new screen.
    void onVisibleSizeChanged(const engine::Size& visibleSize) override;

    bool isAnswered() const { return answered_; }
    AbstractWindow* getWindow() const { return window_; }
    CommonBackground* getBackground() const { return background_; }
    engine::Text* getTextLabel() const { return text_; }
    /// Its buttons in the order they were added; Escape or a controller's B answers as a tap
    /// beside the window does.
    engine::FocusNavigator* getFocus() const { return focus_; }

protected:
    /// A button of the dialog's kind with the text of `key` in the common bundle, added to
    /// the window at (window centre + dx, BUTTON_Y). `succeeds` makes it call the success
    /// handler after closing.
    CommonButton* addAnswerButton(const std::string& key, float dx, bool succeeds);

private:
    void answer(bool succeeded);
    /// The window as tall as the message needs over the buttons, at its scale, fitted to the screen.
    void fitWindow();

    engine::Text* text_ = nullptr;
    CommonBackground* background_ = nullptr;
    AbstractWindow* window_ = nullptr;
    engine::FocusNavigator* focus_ = nullptr;
    std::function<void()> successHandler_;
    bool answered_ = false;
};

}  // namespace Tavrino
