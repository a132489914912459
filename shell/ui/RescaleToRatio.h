#pragma once

#include "engine/core/Geometry.h"

namespace engine {
class Node;
}

namespace Tavrino {

/// The rescale-to-ratio sizing the game's buttons and cells share. A control covers its real
/// size on screen. With the mode on, a scale s above 1 goes into the control's content, laid
/// out at the real size times s, while the node itself is scaled by 1 / s: corners, borders,
/// icons and text are drawn s times finer at the same size on screen. With it off, a scale is
/// a plain scale. Sizes are in the parent's design units.
class RescaleToRatio {
public:
    /// Once on, the mode stays on.
    void switchOn() { on_ = true; }
    bool isOn() const { return on_; }

    /// Keeps the real size and gives the content size that covers it: the real size times
    /// the scale factor.
    engine::Size setRealContentSize(const engine::Size& size);
    /// Keeps the scale factor, max(scale, 1), and gives the scale the node itself takes:
    /// `scale` with the mode off, min(1 / scale, 1) with it on.
    float setScale(float scale);

    const engine::Size& getRealContentSize() const { return realContentSize_; }
    float getScaleFactor() const { return scaleFactor_; }
    /// One real unit in the control's content: the scale factor with the mode on, else 1.
    float getUnit() const { return on_ ? scaleFactor_ : 1; }
    /// With the mode on, multiplies the icon's scale by the scale factor, so it is drawn as
    /// finely as the control around it; with it off, leaves the icon alone.
    void drawFiner(engine::Node& icon) const;

private:
    engine::Size realContentSize_;
    float scaleFactor_ = 1;
    bool on_ = false;
};

}  // namespace Tavrino
