/*
 * Sizes use the factor from the latest setScale, so a new scale needs setRealContentSize again.
 */
#include "shell/ui/RescaleToRatio.h"

#include "engine/scene/Node.h"

namespace Tavrino {

engine::Size RescaleToRatio::setRealContentSize(const engine::Size& size) {
    realContentSize_ = size;
    return engine::Size(size.width * scaleFactor_, size.height * scaleFactor_);
}

float RescaleToRatio::setScale(float scale) {
    // With the mode on, scale 1.5 turns width 160 into 240, drawn at 1 / 1.5.
    scaleFactor_ = scale > 1 ? scale : 1;
    if (!on_) return scale;
    return scale > 1 ? 1 / scale : 1;
}

void RescaleToRatio::drawFiner(engine::Node& icon) const {
    if (on_) icon.setScale(icon.getScale() * scaleFactor_);
}

}  // namespace Tavrino
