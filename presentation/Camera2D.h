#pragma once

#include "engine/core/Geometry.h"
#include "engine/core/Ref.h"

namespace Tavrino {

/// The follow camera of a level: which part of the level is on screen. Everything is in blocks
/// and in layer coordinates (y up from the level's bottom-left corner). The view follows the
/// tracked point (the ball) only once it leaves a dead zone of admissible view origins, moves by
/// exactly the overshoot, and stops at the level's edges; a level smaller than the view on an
/// axis is pinned to the view's left or bottom edge.
class Camera2D : public engine::Ref {
public:
    Camera2D() = default;

    /// The tracked point, in layer coordinates.
    void setCurrentPosition(const engine::Vec2& position) { currentPosition = position; }
    /// The visible part of the level, in blocks.
    void setFrameSize(const engine::Size& size) { frameSize = size; }
    /// The whole level, in blocks.
    void setLevelSize(const engine::Size& size) { levelSize = size; }
    /// How much of the frame's bottom the on-screen buttons cover, in blocks: the view keeps
    /// the level above it, so the ball is never under them where the view stops at the level's
    /// bottom edge (its start, mostly). 0, the default, for none.
    void setBottomInset(float blocks) { bottomInset = blocks; }
    /// Takes only the size of the dead zone; the camera keeps its place.
    void setElementRect(const engine::Rect& rect) { elementRect.size = rect.size; }
    /// Centres the dead zone on the level's bottom-left corner, where a new camera's is once
    /// the level layer has shown the level from its corner before the first step: the next
    /// `getPosition` then shows the tracked point as a camera set up from scratch with this
    /// frame would. How the view of a resized window matches one opened at that size.
    void restartFollowing() { elementRect.origin = engine::Vec2(-elementRect.size.width / 2, -elementRect.size.height / 2); }

    /// The offset to move the level content by (the negated view origin). Moves the dead zone
    /// along, so it is not a pure query; calling it again without a new tracked point gives the
    /// same answer.
    engine::Vec2 getPosition();
    /// The visible part of the level: origin the view origin, size the frame size. Calls
    /// `getPosition`, with its side effect.
    engine::Rect getFrame();

    /// The follow rule on one axis for a frame no larger than the level: the dead zone
    /// [minimum, maximum] (at `origin`, `size` long) moved just enough to hold point − frame / 2;
    /// returns the moved zone's centre clamped to 0 .. level − frame.
    static float getCoord(float point, float origin, float size, float minimum, float maximum, float frame,
                          float level);

private:
    /// The view origin on one axis; re-centres the dead zone on it.
    static float followAxis(float point, float& origin, float size, float frame, float level);

    engine::Vec2 currentPosition;
    engine::Size frameSize;
    engine::Size levelSize;
    engine::Rect elementRect;
    float bottomInset = 0;
};

}  // namespace Tavrino
