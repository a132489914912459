#pragma once

#include <string>

#include "engine/core/RefPtr.h"
#include "engine/scene/Scene.h"
#include "presentation/LevelLayer.h"
#include "simulation/LevelData.h"

namespace Tavrino::testing {

/// The drawing surface, the running scene and the loaded sprite sheets for a test that draws
/// a level; everything is put back when it ends.
class LevelStage {
public:
    /// A surface of `width` × `height` pixels with a fresh running scene, and the tile and
    /// scenery sheets of the resolution the game picks for it.
    LevelStage(float width, float height);
    ~LevelStage();
    LevelStage(const LevelStage&) = delete;
    LevelStage& operator=(const LevelStage&) = delete;

    engine::Scene* getScene() const { return scene_.get(); }
    /// Runs frames of `dt` seconds through the director: timers, actions, updates.
    static void runFrames(int frames, float dt = 1.0f / 60);

private:
    engine::Size previousSurface_;
    std::string previousRoot_;
    engine::RefPtr<engine::Scene> scene_;
};

/// A level file's text played with the real rules and physics and drawn by a level layer in
/// the stage's scene, set up in the order the game screen uses.
class DrawnLevel {
public:
    explicit DrawnLevel(LevelStage& stage, const std::string& levelText);

    engine::RefPtr<LevelData> level;
    engine::RefPtr<LevelLayer> layer;
    GameInstance* game = nullptr;
};

}  // namespace Tavrino::testing
