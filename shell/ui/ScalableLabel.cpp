/*
 * Trades node scale for font size; repeated calls compound the font size but not the node scale.
 */
#include "shell/ui/ScalableLabel.h"

namespace Tavrino {

ScalableLabel* ScalableLabel::create() { return engine::createNode<ScalableLabel>(); }

void ScalableLabel::setScale(float scale) {
    // The negated test also turns away NaN.
    if (!(scale > 0)) return;
    engine::Text::setScale(1 / scale);
    setFontSize(getFontSize() * scale);
}

}  // namespace Tavrino
