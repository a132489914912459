/*
 * Stacks a tinted circle and an untinted face, appended in that order, and animates only the
 * circle's colour.
 */
#include "presentation/NeonZazi.h"

#include "engine/action/Repeat.h"
#include "engine/action/Sequence.h"
#include "engine/action/TintTo.h"
#include "engine/scene/Node.h"

namespace Tavrino {

using engine::Color3B;
using engine::TintTo;

NeonZazi::NeonZazi()
    : circle_(wholeBall(CIRCLE_TEXTURE, CIRCLE_TEXTURE)), face_(wholeBall(TRANSPARENT_FACE, TRANSPARENT_SAD_FACE)) {
    appendLayer(&circle_);
    appendLayer(&face_);
}

void NeonZazi::setupLayerNode(engine::Node* node, const LayerDef& layer) {
    // The face layer leaves here and keeps its own colours.
    if (layer.normalTexture != CIRCLE_TEXTURE) return;
    // From red round the colour wheel and back to red, so the cycle repeats without a jump.
    node->setColor(Color3B{255, 0, 0});
    // Each tint starts from the colour the node has at that moment, so setting red first makes the
    // first lap match the later ones. Seven one-second steps make a seven-second cycle.
    node->runAction(engine::RepeatForever::create(engine::Sequence::create(
        TintTo::create(STEP_SECONDS, Color3B{255, 127, 0}), TintTo::create(STEP_SECONDS, Color3B{255, 255, 0}),
        TintTo::create(STEP_SECONDS, Color3B{0, 255, 0}), TintTo::create(STEP_SECONDS, Color3B{0, 136, 255}),
        TintTo::create(STEP_SECONDS, Color3B{0, 0, 255}), TintTo::create(STEP_SECONDS, Color3B{255, 0, 255}),
        TintTo::create(STEP_SECONDS, Color3B{255, 0, 0}))));
}

}  // namespace Tavrino
