#pragma once

#include <string>

#include "engine/scene/Node.h"

namespace engine {
class EventListenerTouchOneByOne;
class Scale9Sprite;
class Text;
}  // namespace engine

namespace Tavrino {

/// The light panel of every dialog and secondary screen: a nine-patch background with an
/// optional black header line near its top. Anchored at its centre, so its position is its
/// centre. Touches that land on the panel stop there and never reach what lies below it (the
/// dimmer that would close the screen); touches beside it go on.
class AbstractWindow : public engine::Node {
public:
    static constexpr const char* BACKGROUND_IMAGE = "graphics/common/window-bg.png";
    static constexpr const char* FONT_FILE = "fonts/Neris-Black.otf";
    /// The header's font size before the font scale.
    static constexpr float HEADER_FONT_SIZE = 30;
    /// The header's centre lies this far below the panel's top edge.
    static constexpr float HEADER_DROP = 60;

    static AbstractWindow* create();
    bool init() override;

    /// The panel and its background take the size.
    void setContentSize(const engine::Size& size) override;
    /// Tints the background.
    void setColor(const engine::Color3B& color) override;
    /// The first call creates the header; later calls only change its text.
    void setHeader(const std::string& text);

    engine::Scale9Sprite* getBackground() const { return background_; }
    /// Null until the first `setHeader`.
    engine::Text* getHeader() const { return header_; }

private:
    engine::Scale9Sprite* background_ = nullptr;
    engine::Text* header_ = nullptr;
};

}  // namespace Tavrino
