#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Geometry.h"
#include "engine/scene/Node.h"

namespace engine {
class Label;
}

namespace Tavrino {

/// The editor's plates, words and buttons around the level, in the game's colours: dark brown
/// ink on the yellow and orange buttons and on the cream panels reads at well over 4.5 : 1, and
/// so does white on the dark plates. A button is a rectangle in design units with what it does;
/// the front-most one under a point takes it.
class EditorChrome : public engine::Node {
public:
    static constexpr engine::Color3B INK{74, 42, 23};
    static constexpr engine::Color3B WHITE{255, 255, 255};
    static constexpr engine::Color4B PANEL{255, 244, 220, 255};
    static constexpr engine::Color4B DARK_PLATE{74, 42, 23, 235};
    static constexpr engine::Color4B COVER{43, 26, 16, 240};
    static constexpr const char* FONT = "fonts/Neris-Black.otf";

    static EditorChrome* create();

    /// Takes every plate, word and button away.
    void clear();
    /// Forgets the buttons so far, leaving their pictures: what covers them takes every press.
    void dropButtons() { buttons.clear(); }
    void plate(const engine::Rect& rect, const engine::Color4B& color);
    /// Words from their top-left corner at `at`, wrapped at `width`.
    engine::Label* text(const std::string& words, engine::Vec2 at, float width, float fontSize, const engine::Color3B& color);
    /// A button with its words in the middle, orange when `lit`; a long word is drawn smaller,
    /// never broken.
    void button(const engine::Rect& rect, const std::string& words, bool lit, std::function<void()> action, float fontSize);
    /// A button that draws nothing.
    void area(const engine::Rect& rect, std::function<void()> action);
    /// Runs what the front-most button under `point` (design units) does; false when there is none.
    bool press(engine::Vec2 point) const;

    /// The game's focus rim round `rect`: a white band between two near-black ones, just outside it.
    void focusRing(const engine::Rect& rect);
    int buttonCount() const { return static_cast<int>(buttons.size()); }
    const engine::Rect& buttonRect(int index) const { return buttons[static_cast<std::size_t>(index)].rect; }
    /// The button whose middle is nearest `point`; -1 when there is none.
    int nearestButton(engine::Vec2 point) const;
    /// The button next to button `from` in `direction` (design units, y up), the nearest and the
    /// most in line first; -1 when none lies that way.
    int buttonToward(int from, engine::Vec2 direction) const;
    /// Runs what button `index` does.
    void pressButton(int index) const;

private:
    struct Button {
        engine::Rect rect;
        std::function<void()> action;
    };
    std::vector<Button> buttons;
};

}  // namespace Tavrino
