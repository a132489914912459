// What racing the best run's ghost costs a frame. The base pack's last level plays on the whole
// game screen at 1920×1080, driven by its committed replay as `tavrino --level 30 --replay` plays
// it, once with that replay kept as the level's best run, so that its ghost races beside the ball
// (a second game stepping and a second ball drawn), once with no best run and so no ghost. Both
// record their own replay, as every game does. Each turn starts its side's game afresh and plays
// the same warm-up first, so that both sides measure the same stretch of the level.

#include <SDL.h>
#include <stdlib.h>

#include <cstdio>
#include <exception>
#include <fstream>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <string>

#include "bench/OffscreenStage.h"
#include "bench/TakingTurns.h"
#include "bench/TemporaryStore.h"
#include "engine/base/Director.h"
#include "engine/core/AutoreleasePool.h"
#include "engine/scene/Scene.h"
#include "game_screen/GameGraphLayer.h"
#include "game_screen/TimeTrial.h"
#include "host/CommandLine.h"
#include "host/DirectPlay.h"
#include "presentation/GhostBall.h"
#include "progress/BestRuns.h"
#include "progress/MakersTimes.h"
#include "progress/ZaziSkin.h"
#include "progress/ZaziSkinHolder.h"
#include "simulation/LevelData.h"
#include "simulation/LevelInfo.h"

namespace {

constexpr int SURFACE_WIDTH = 1920;
constexpr int SURFACE_HEIGHT = 1080;
constexpr float FRAME_SECONDS = 1.0f / 60;
constexpr int LAST_LEVEL = 30;
/// Two seconds of the replay before a turn's frames: the ball and its ghost are on their way.
constexpr int WARM_UP_FRAMES = 120;
/// The ghost may cost at most 5 % of a frame.
constexpr double RATIO_GOAL = 1.05;

std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error(path + ": cannot be read");
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

void drawFrame(SDL_Renderer* sdlRenderer) {
    engine::Director::getInstance().drawFrame(FRAME_SECONDS);
    SDL_RenderPresent(sdlRenderer);
    engine::AutoreleasePool::getInstance().drain();
}

/// The last level played along its replay on a fresh game screen, as the director's scene.
class ReplayedLevel {
public:
    explicit ReplayedLevel(const std::string& replayPath) {
        Tavrino::CommandLineOptions options;
        options.levelId = LAST_LEVEL;
        options.replayPath = replayPath;
        engine::Result<std::unique_ptr<Tavrino::DirectPlay>> loaded = Tavrino::DirectPlay::load(options);
        if (!loaded) throw std::runtime_error(loaded.error());
        play_ = std::move(*loaded);
    }

    const Tavrino::LevelInfo& entry() const { return *play_->getLevel()->getLevelInfo(); }

    /// The level from its start, on a new game screen; the last one goes.
    void start() {
        engine::Scene* scene = play_->createScene();
        if (!scene) throw std::runtime_error("the game screen could not be made");
        engine::Director::getInstance().replaceScene(scene);
        screen_ = nullptr;
        for (engine::Node* child : scene->getChildren()) {
            if (auto* screen = dynamic_cast<Tavrino::GameGraphLayer*>(child)) screen_ = screen;
        }
        if (!screen_) throw std::runtime_error("the scene holds no game screen");
    }

    /// The ghost's drawing, while it races.
    const Tavrino::GhostBall* ghostBall() const {
        const Tavrino::TimeTrial* trial = screen_ ? screen_->getTimeTrial() : nullptr;
        return trial ? trial->getGhostBall() : nullptr;
    }

    /// Whether the game screen races a ghost.
    bool isRacingAGhost() const {
        const Tavrino::TimeTrial* trial = screen_->getTimeTrial();
        return trial && trial->getGhost() && trial->getGhostBall() && trial->getGhostBall()->getParent();
    }

private:
    std::unique_ptr<Tavrino::DirectPlay> play_;
    Tavrino::GameGraphLayer* screen_ = nullptr;
};

}  // namespace

int main(int argc, char** argv) {
    const bench::TurnOptions options = bench::TurnOptions::parse(argc, argv, "ghost_frame_benchmark", 5, 30);
    // Only when unset: the game's music and sounds go nowhere.
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    try {
        bench::TemporaryStore store;
        bench::OffscreenStage stage(SURFACE_WIDTH, SURFACE_HEIGHT);
        const std::string replayPath = std::string(TAVRINO_REPLAY_DIR) + "/pharaohs-gate.replay";
        ReplayedLevel level(replayPath);

        // The best run the ghost races: the level's own replay, at its maker's time.
        Tavrino::BestRuns::Run best;
        best.replay = readFile(replayPath);
        const engine::Result<Tavrino::MakersTimes> times =
            Tavrino::MakersTimes::fromFile(Tavrino::DirectPlay::BASE_PACK);
        if (!times) throw std::runtime_error(times.error());
        best.steps = times->stepsFor(LAST_LEVEL).value_or(0);
        if (best.steps <= 0) throw std::runtime_error("the last level has no maker's time");
        const Tavrino::ZaziSkin* skin = Tavrino::ZaziSkinHolder::getInstance().getCurrentSkin();
        best.skin = skin ? skin->getName() : std::string();

        const auto startWith = [&](bool ghost) {
            if (ghost) {
                Tavrino::BestRuns::keepIfFaster(level.entry(), Tavrino::BestRuns::Kind::UNASSISTED, best);
            } else {
                Tavrino::BestRuns::setAside(level.entry(), Tavrino::BestRuns::Kind::UNASSISTED);
            }
            level.start();
            for (int frame = 0; frame < WARM_UP_FRAMES; ++frame) drawFrame(stage.getSdlRenderer());
            // A side that measured the other's frames would say nothing.
            if (level.isRacingAGhost() != ghost) {
                throw std::runtime_error(ghost ? "no ghost races the ball" : "a ghost races without a best run");
            }
        };
        const auto frames = [&](int count) {
            for (int frame = 0; frame < count; ++frame) drawFrame(stage.getSdlRenderer());
        };

        bench::TakingTurns turns("frame", options);
        turns.add("ghost", frames, [&] { startWith(true); });
        turns.add("plain", frames, [&] { startWith(false); });
        turns.run();
        // One more turn of the ghost's side, uncounted: what its kept pictures take.
        startWith(true);
        frames(options.units);
        if (const Tavrino::GhostBall* ghost = level.ghostBall()) {
            std::printf("ghost's pictures: %zu kept, %zu KiB\n", ghost->getFrames().size(), ghost->getFrames().getBytes() / 1024);
        }
        engine::Director::getInstance().replaceScene(nullptr);
        turns.compare("1080p frame of the last level with its ghost", "ghost", "plain", RATIO_GOAL);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "ghost_frame_benchmark: %s\n", error.what());
        return 1;
    }
    return 0;
}
