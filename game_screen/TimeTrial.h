#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/RefPtr.h"
#include "engine/scene/Node.h"
#include "progress/BestRuns.h"

namespace Tavrino {

class GameInstance;
class GhostBall;
class GhostRun;
class LevelData;
class RunTimer;

/// The clock of one game on the game screen: it notes the step at which the player reaches
/// each checkpoint, shows the timer when the player has turned it on (`TrialSwitches`), races
/// the level's best run as a ghost unless the player has turned that off, and at a win keeps
/// the run as the level's best when it is the fastest of its kind (a game with assists or at
/// another speed is of the assisted kind, see `GameInstance::isAssisted`). A best run recorded on the
/// level before it changed (its hash differs), or whose replay no longer wins as recorded when
/// raced, is set aside with one diagnostic line. Its frame update comes after the level
/// layer's, so it sees each frame's steps.
class TimeTrial : public engine::Node {
public:
    /// A trial of the game (not owned; it must outlive the trial) on the level, which has a
    /// catalogue entry. The ghost races on a fresh copy of the level that `loadGhostLevel`
    /// gives (asked only when there is a ghost to race; null when it cannot), and is drawn in
    /// `levelContent`, the level layer's content; without either there is no ghost. With
    /// `alwaysRaced` (a race asked for on the records screen) the ghost races even while the
    /// player has turned it off.
    using LevelLoader = std::function<LevelData*()>;
    static TimeTrial* create(GameInstance& game, LevelData& level, const LevelLoader& loadGhostLevel,
                             engine::Node* levelContent, bool alwaysRaced = false);
    using engine::Node::init;
    bool init(GameInstance& game, LevelData& level, const LevelLoader& loadGhostLevel, engine::Node* levelContent,
              bool alwaysRaced);
    ~TimeTrial() override;

    /// The game started again from the level's start.
    void restart();
    /// The game went on after it was lost (a second chance): its replay would not play the
    /// same, so it can be no best run.
    void markContinued() { continued = true; }
    /// The game is won: keeps it as the level's best run of its kind when it is the fastest
    /// (see `BestRuns::keepIfFaster`, which says when it becomes durable); whether it was kept.
    bool keepIfBest();
    /// The game is won: marks the level when the game beat the maker's time `makersSteps` (see
    /// `MakersMark::markIfBeaten`); a game played on after a loss never does. Whether it beat it.
    bool markIfMakersTimeBeaten(std::optional<int> makersSteps);

    /// The best run of this game's kind as it was when the game started, if one was kept.
    const std::optional<BestRuns::Run>& getBest() const { return best; }
    /// The ghost's game, or null when none is raced (or it was set aside).
    const GhostRun* getGhost() const { return ghost.get(); }
    GhostBall* getGhostBall() const { return ghostBall.get(); }
    /// The timer, or null while it is switched off.
    RunTimer* getTimer() const { return timer; }
    /// Steps at each checkpoint reached so far, in order.
    const std::vector<int>& getCheckpointSteps() const { return checkpointSteps; }

    void update(float dt) override;

private:
    /// Forgets the best run: it is not raced and a later win replaces it.
    void setAside(const std::string& why);
    /// Draws the ghost where its game is, or takes it away once it has finished.
    void showGhost();

    GameInstance* game = nullptr;
    engine::RefPtr<engine::Node> levelContent;
    std::unique_ptr<GhostRun> ghost;
    engine::RefPtr<GhostBall> ghostBall;
    engine::RefPtr<LevelData> level;
    std::optional<BestRuns::Run> best;
    std::vector<int> checkpointSteps;
    RunTimer* timer = nullptr;
    /// The game's kind, from its help as it started: the best runs it races and may beat.
    BestRuns::Kind kind = BestRuns::Kind::UNASSISTED;
    bool continued = false;
    bool exitShown = false;
};

}  // namespace Tavrino
