#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/core/RefPtr.h"
#include "engine/core/Result.h"
#include "engine/scene/Node.h"
#include "game_screen/MenuRoot.h"
#include "simulation/LevelData.h"
#include "simulation/LevelDescription.h"
#include "simulation/LevelInfo.h"

namespace engine {
class Event;
enum class KeyCode;
}  // namespace engine

namespace Tavrino {

class GameGraphLayer;

/// A level from the editor played on the game screen, straight from memory, and back in one
/// key (Tab, or the controller's Back) or through the pause screen's way out. A game of the
/// level as it is saved that the player wins, checked by playing its replay again headless,
/// leaves its proof beside the level file: the winning replay.
class TestPlay : public engine::Node, public MenuRoot {
public:
    /// `onBack` hears the way back to the editor, after the game screen is gone.
    static TestPlay* create(std::function<void()> onBack);
    using engine::Node::init;
    bool init(std::function<void()> onBack);

    /// Plays `level`; a win from the level's own spawn (`proves`) writes the proof of `levelPath`.
    /// Fails with the game's line when it would not take the level.
    engine::Result<> start(const LevelDescription& level, const std::string& levelPath, bool proves);
    bool isPlaying() const { return screen != nullptr; }
    /// Leaves the game for the editor.
    void finish();
    /// Whether this test-play's win left a proof.
    bool hasProved() const { return proved; }

    /// The pause screen's way out: back to the editor.
    void updateData() override;
    void update(float dt) override;

private:
    void onKeyReleased(engine::KeyCode key, engine::Event* event);
    /// The finished game's replay, played again: a win writes the proof.
    void proveWin();

    std::function<void()> onBack;
    GameGraphLayer* screen = nullptr;
    engine::RefPtr<LevelData> played;
    std::unique_ptr<LevelInfo> entry;
    std::string json;
    std::string levelPath;
    bool proves = false;
    bool proved = false;
    /// The finished game was looked at; a restart clears it.
    bool judged = false;
    bool leaving = false;
};

}  // namespace Tavrino
