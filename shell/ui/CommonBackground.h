#pragma once

#include "engine/scene/ColorLayer.h"

namespace Tavrino {

/// The black dimmer behind a dialog or a secondary screen: it covers the whole screen,
/// starts clear and fades to half black while the window slides in.
class CommonBackground : public engine::ColorLayer {
public:
    /// The opacity of a dimmer that has appeared.
    static constexpr std::uint8_t APPEARED_OPACITY = 128;
    static constexpr float APPEARANCE_SECONDS = 0.2f;
    static constexpr float DISAPPEARANCE_SECONDS = 0.3f;
    /// The tag of the running fade.
    static constexpr int FADE_TAG = 0x5a1e;

    static CommonBackground* create();
    bool init() override;

    void playAppearance();
    void playDisappearance();
    /// True stops any fade and shows the dimmer at once; false does nothing.
    void setAppeared(bool appeared);

private:
    void fadeTo(float seconds, std::uint8_t opacity);
};

}  // namespace Tavrino
