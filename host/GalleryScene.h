#pragma once

#include <vector>

#include "engine/scene/Scene.h"

namespace Tavrino {

/// A scene that shows every kind of engine node with a few running actions: the engine's
/// showcase, and the picture its screenshot test compares against. Its pictures keep to the
/// left, the middle or the right of the screen, and the ground spans it, at any window size.
class GalleryScene : public engine::Scene {
public:
    static GalleryScene* create();
    bool init() override;
    /// Moves each picture with its part of the screen and stretches the ground across it, as
    /// a gallery opened at the new size is laid out; every animation goes on.
    void onVisibleSizeChanged(const engine::Size& visibleSize) override;

private:
    /// Adds `child` and has it move by `share` of every change of the screen's width: 0 for
    /// what keeps to the left, 0.5 for the middle, 1 for the right.
    void addFollowing(engine::Node* child, int z, float share);
    /// Adds a strip as wide as the screen.
    void addSpanning(engine::Node* strip, int z);

    struct Follower {
        engine::Node* node;
        float share;
    };
    std::vector<Follower> followers_;
    std::vector<engine::Node*> strips_;
    float laidOutWidth_ = 0;
};

}  // namespace Tavrino
