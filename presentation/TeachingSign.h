#pragma once

#include "engine/scene/Node.h"

namespace Tavrino {

class LevelData;
class LevelLayer;

/// A sandstone sign on a post that shows a new player one thing of the level as a picture and
/// a few words: before the first ring, that the rings open the exit; before the exit, that it
/// ends the level. It stands in the level's blocks, its foot on the ground at its position,
/// behind the ball and the tiles' faces.
class TeachingSign : public engine::Node {
public:
    enum class Subject { RINGS, EXIT };

    /// The sign's width in blocks; it is 0.9 times as high, post included.
    static constexpr float WIDTH = 3.4f;
    /// How far before the middle of its object a sign stands, in blocks.
    static constexpr float DISTANCE = 2.8f;
    /// Tag of every sign in the level layer's content, so that the signs can be found again.
    static constexpr int TAG = 7301;

    static TeachingSign* create(Subject subject);
    using engine::Node::init;
    bool init(Subject subject);

    /// Puts a sign before the level's first ring and one before its exit (a level without
    /// either gets no sign for it) into the layer's content. The content is emptied at every
    /// restart, so the game screen calls this again after one.
    static void placeIn(LevelLayer& layer, const LevelData& level);

    Subject getSubject() const { return subject; }

private:
    Subject subject = Subject::RINGS;
};

}  // namespace Tavrino
