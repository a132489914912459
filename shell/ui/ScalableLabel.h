#pragma once

#include "engine/ui/Text.h"

namespace Tavrino {

/// A text label that keeps its size on screen while its glyphs are drawn finer: scaling it by
/// s shrinks the node by 1 / s and grows the font by s.
class ScalableLabel : public engine::Text {
public:
    /// An empty label.
    static ScalableLabel* create();

    /// Node scale 1 / s, font size times s; each call multiplies the font size again. A scale
    /// that is not positive changes nothing, as no font size could follow it.
    void setScale(float scale) override;
    using engine::Text::setScale;
};

}  // namespace Tavrino
