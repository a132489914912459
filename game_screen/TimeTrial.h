#pragma once

#include <optional>
#include <vector>

#include "engine/core/RefPtr.h"
#include "engine/scene/Node.h"
#include "progress/BestRuns.h"

namespace Tavrino {

class GameInstance;
class LevelData;
class RunTimer;

/// The clock of one game on the game screen: it notes the step at which the player reaches
/// each checkpoint, shows the timer when the player has turned it on (`TrialSwitches`), and at
/// a win keeps the run as the level's best when it is the fastest of its kind. Its frame
/// update comes after the level layer's, so it sees each frame's steps.
class TimeTrial : public engine::Node {
public:
    /// A trial of the game (not owned; it must outlive the trial) on the level, which has a
    /// catalogue entry.
    static TimeTrial* create(GameInstance& game, LevelData& level);
    using engine::Node::init;
    bool init(GameInstance& game, LevelData& level);

    /// The game started again from the level's start.
    void restart();
    /// The game went on after it was lost (a second chance): its replay would not play the
    /// same, so it can be no best run.
    void markContinued() { continued = true; }
    /// The game is won: keeps it as the level's best run of its kind when it is the fastest
    /// (see `BestRuns::keepIfFaster`, which says when it becomes durable); whether it was kept.
    bool keepIfBest();

    /// The best run of this game's kind as it was when the game started, if one was kept.
    const std::optional<BestRuns::Run>& getBest() const { return best; }
    /// The timer, or null while it is switched off.
    RunTimer* getTimer() const { return timer; }
    /// Steps at each checkpoint reached so far, in order.
    const std::vector<int>& getCheckpointSteps() const { return checkpointSteps; }

    void update(float dt) override;

private:
    GameInstance* game = nullptr;
    engine::RefPtr<LevelData> level;
    std::optional<BestRuns::Run> best;
    std::vector<int> checkpointSteps;
    RunTimer* timer = nullptr;
    bool continued = false;
    bool exitShown = false;
};

}  // namespace Tavrino
