/*
 * Stacks a face over a spiral and keeps only the spiral turning.
 */
#include "presentation/HypnoticZazi.h"

#include "engine/action/Repeat.h"
#include "engine/action/RotateActions.h"
#include "engine/scene/Node.h"

namespace Tavrino {

HypnoticZazi::HypnoticZazi()
    : spiral_(wholeBall(SPIRAL_TEXTURE, SPIRAL_TEXTURE)), face_(wholeBall(TRANSPARENT_FACE, TRANSPARENT_SAD_FACE)) {
    // The order matters: the spiral goes in first and so lies under the face.
    appendLayer(&spiral_);
    appendLayer(&face_);
}

void HypnoticZazi::setupLayerNode(engine::Node* node, const LayerDef& layer) {
    if (layer.normalTexture != SPIRAL_TEXTURE) return;
    // 360 degrees in 3 seconds is a steady 120 degrees per second.
    node->runAction(engine::RepeatForever::create(engine::RotateBy::create(TURN_SECONDS, 360)));
}

}  // namespace Tavrino
