#pragma once

#include "engine/core/Geometry.h"

namespace engine {
class Node;
class ParallaxNode;
}  // namespace engine

namespace Tavrino {

/// The desert behind a level: the sky, the two rows of bobbing clouds and the five bands of
/// hills, pyramids and sand that drift at their own speeds while the level scrolls. Sizes
/// are in blocks; the level layer scales the containers to points.
class LevelScenery {
public:
    /// Every scenery picture is this many blocks wide.
    static constexpr float ELEMENT_WIDTH = 10.666667f;
    /// The key of each cloud row's scrolling callback.
    static constexpr const char* CLOUDS_KEY = "c";

    /// The sky over the whole view: light blue at the top fading to almost white.
    static engine::Node* createSky();
    /// A plain layer holding the two cloud rows, each scrolling every frame and bobbing for
    /// ever, at the same depth under the view's top edge whatever its shape; `viewSize` is the
    /// view in blocks (the rows are as wide as it).
    static engine::Node* createClouds(const engine::Size& viewSize);
    /// Makes the cloud rows of `clouds` as wide as a view of `viewSize` (in blocks) and keeps
    /// them as far under its top edge; they go on drifting and bobbing from there.
    static void resizeClouds(engine::Node* clouds, const engine::Size& viewSize);
    /// Adds the five bands to `parallax`, each as wide as the level (`mapSize`, in blocks),
    /// with its z, parallax ratio and offset.
    static void addBands(engine::ParallaxNode* parallax, const engine::Size& mapSize);
};

}  // namespace Tavrino
