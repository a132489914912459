#pragma once

#include <string>
#include <vector>

#include "engine/ui/Text.h"

namespace Tavrino {

/// A label made of stacked copies of one text in different colours, offsets and outlines (the
/// game's titles). It shows no text of its own: its font name, font size and anchor are what
/// each copy added later starts with, and the copies draw behind anything else it holds, in
/// the order they were added (the last on top).
class CompositeLabel : public engine::Text {
public:
    using ClickHandler = std::function<void(engine::Widget*)>;

    /// An empty composite: no copies, empty text.
    static CompositeLabel* create();

    /// Adds a copy in `color` at `position`, with the composite's font and anchor. It shows
    /// no text until the next `setString`.
    virtual engine::Text* add(const engine::Color4B& color, const engine::Vec2& position);
    /// The size of the first copy; the zero size when there is none.
    virtual engine::Size getContentSize() const;
    /// Scales every copy horizontally; the composite's own scale is unchanged.
    void setScaleX(float scaleX) override;
    /// Scales the composite itself, evenly, leaving the copies' own scales alone.
    void setScale(float scale) override;
    using engine::Text::setScale;
    /// Sets the opacity of every copy.
    void setOpacity(std::uint8_t opacity) override;

    /// Shows the text on every copy.
    void setString(const std::string& text);
    const std::string& getString() const { return text_; }
    /// The additional spacing between letters of every copy.
    void setKerning(float kerning);
    float getKerning() const { return kerning_; }
    /// Makes the top copy (the last added) hear taps and call `handler` on a click; does
    /// nothing while there is no copy.
    void addClickListener(ClickHandler handler);

    const std::vector<engine::Text*>& getSubLabels() const { return subLabels_; }

private:
    std::string text_;
    float kerning_ = 0;
    /// Children of the composite, which keeps them alive.
    std::vector<engine::Text*> subLabels_;
};

}  // namespace Tavrino
