#pragma once

#include <string>

#include "engine/scene/Layer.h"

namespace engine {
class Text;
}

namespace Tavrino {

class CommonBackground;

/// A one-line message ("Loading", "Synchronization in progress") over a dimmer while the
/// menu waits. It takes every touch, so nothing below it hears one; a clickable one goes away
/// on a tap.
class StatusScreen : public engine::Layer {
public:
    static constexpr float FONT_SIZE = 30;

    static StatusScreen* create();
    bool init() override;
    /// The message stays in the middle of the screen.
    void onVisibleSizeChanged(const engine::Size& visibleSize) override;

    void setText(const std::string& text);
    /// When true, a tap anywhere removes the screen from its parent.
    void setClickable(bool clickable) { clickable_ = clickable; }
    bool isClickable() const { return clickable_; }
    /// True shows the dimmer at once; false does nothing.
    void setShouldBeShownImmediately(bool immediately);

    CommonBackground* getDimmer() const { return dimmer_; }
    engine::Text* getMessage() const { return message_; }

private:
    CommonBackground* dimmer_ = nullptr;
    engine::Text* message_ = nullptr;
    bool clickable_ = false;
};

}  // namespace Tavrino
