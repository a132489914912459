#pragma once

#include "engine/scene/Scene.h"

namespace Tavrino {

/// A scene that shows every kind of engine node with a few running actions, and along the
/// ground the buttons that open each window of the interface kit: the engine's showcase, and
/// the picture its screenshot test compares against.
class GalleryScene : public engine::Scene {
public:
    static GalleryScene* create();
    bool init() override;
};

}  // namespace Tavrino
