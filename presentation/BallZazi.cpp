#include "presentation/BallZazi.h"

#include "engine/scene/Node.h"

namespace Tavrino {

BallZazi::BallZazi()
    : ball_(wholeBall(BALL_TEXTURE, BALL_TEXTURE)), face_(wholeBall(TRANSPARENT_FACE, TRANSPARENT_SAD_FACE)) {
    appendLayer(&ball_);
    appendLayer(&face_);
}

void BallZazi::setupLayerNode(engine::Node* node, const LayerDef& layer) {
    if (layer.normalTexture != BALL_TEXTURE) return;
    // Scheduled on the layer itself, so it ends with the layer.
    node->schedule(
        [node](float) {
            if (const engine::Node* skin = node->getParent()) node->setRotation(-skin->getRotation());
        },
        COUNTER_ROTATION_KEY);
}

}  // namespace Tavrino
