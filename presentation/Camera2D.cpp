#include "presentation/Camera2D.h"

namespace Tavrino {

engine::Vec2 Camera2D::getPosition() {
    const float x = followAxis(currentPosition.x, elementRect.origin.x, elementRect.size.width, frameSize.width,
                               levelSize.width);
    // The part above the buttons follows the ball as a whole frame would; below it the view
    // may show what lies under the level.
    const float y = followAxis(currentPosition.y, elementRect.origin.y, elementRect.size.height,
                               frameSize.height - bottomInset, levelSize.height) -
                    bottomInset;
    return {-x, -y};
}

engine::Rect Camera2D::getFrame() { return engine::Rect(-getPosition(), frameSize); }

float Camera2D::getCoord(float point, float origin, float size, float minimum, float maximum, float frame,
                         float level) {
    const float target = point - frame / 2;
    if (target < minimum) {
        origin -= minimum - target;
    } else if (target > maximum) {
        origin += target - maximum;
    }
    float centre = origin + size / 2;
    if (centre < 0) {
        centre = 0;
    } else if (centre + frame > level) {
        centre = level - frame;
    }
    return centre;
}

float Camera2D::followAxis(float point, float& origin, float size, float frame, float level) {
    // A level narrower than the view is pinned to its left (bottom) edge, not centred.
    const float viewOrigin = frame > level ? 0 : getCoord(point, origin, size, origin, origin + size, frame, level);
    // Re-centred on the clamped origin, the zone cannot drift past the level's edges.
    origin = viewOrigin - size / 2;
    return viewOrigin;
}

}  // namespace Tavrino
