#pragma once

#include "engine/ui/Widget.h"

namespace engine {
class ColorLayer;
class Text;
}  // namespace engine

namespace Tavrino {

struct Setting;

/// The settings screen's slider for a number setting: a track with a knob and the value written
/// beside it ("70 %"). A tap on the track or a drag of the knob moves it, as do Left and Right
/// while it has the focus, one step at a time; every new value is the player's at once
/// (`Settings::setValue`). Sizes are in the window's units.
class SettingSlider : public engine::Widget {
public:
    static constexpr float WIDTH = 380;
    static constexpr float HEIGHT = 72;
    /// The track's length, from the slider's left edge; the value is written in the room right
    /// of it.
    static constexpr float TRACK_LENGTH = 270;
    static constexpr float TRACK_THICKNESS = 14;
    static constexpr float KNOB_WIDTH = 30;
    static constexpr float KNOB_HEIGHT = 56;
    static constexpr float VALUE_FONT_SIZE = 26;

    /// A slider for `setting` (a number), showing its value in force.
    static SettingSlider* create(const Setting& setting);
    using engine::Widget::init;
    bool init(const Setting& setting);

    /// The value shown, from the model.
    int getValue() const { return value_; }
    /// Moves by `steps` of the setting's step, kept in its range, and stores a changed value.
    void step(int steps);
    /// The value at a point of the track, in world units: the nearest step.
    int valueAt(const engine::Vec2& worldPoint) const;
    const engine::Text* getValueText() const { return valueText_; }

private:
    void setValue(int value);
    void showValue();

    const Setting* setting_ = nullptr;
    int value_ = 0;
    engine::ColorLayer* filled_ = nullptr;
    engine::Node* knob_ = nullptr;
    engine::Text* valueText_ = nullptr;
};

}  // namespace Tavrino
