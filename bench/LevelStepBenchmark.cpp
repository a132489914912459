// What a step of the real game costs on top of Box2D. A 60 × 40 level with every kind of
// level object runs through the game instance, its rules, the physics wrapper and every
// object, with the simulator's headless level layer, silent audio and a temporary store; the
// ball rolls to and fro along the floor. Against it, a bare Box2D world holds the same block
// shapes on one static body (the cheapest arrangement, and the one the wrapper uses) and the
// same ball, driven along the same path, stepped with the same iterations. The ratio of
// their step times is the game's own price.
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <exception>
#include <functional>
#include <memory>
#include <stdexcept>
#include <utility>
#include <vector>

#include "bench/BenchGame.h"
#include "bench/BenchLevel.h"
#include "bench/InstructionCount.h"
#include "bench/MedianReporter.h"
#include "bench/TemporaryStore.h"
#include "engine/core/AutoreleasePool.h"
#include "engine/core/RefPtr.h"
#include "simulation/BallHandler.h"
#include "simulation/GameInstance.h"
#include "simulation/JSONLevelParser.h"
#include "simulation/LevelData.h"
#include "simulation/Replay.h"

namespace {

constexpr int LEVEL_WIDTH = 60;
constexpr int LEVEL_HEIGHT = 40;
/// Right for half of it, left for the other half: some 28 cells each way at full speed.
constexpr int INPUT_PERIOD = 480;
/// The same as the physics wrapper's.
constexpr int VELOCITY_ITERATIONS = 3;
constexpr int POSITION_ITERATIONS = 3;
constexpr double RATIO_GOAL = 1.5;
constexpr double REPLAY_RATIO_GOAL = 1.2;

const char* const GAME = "game";
const char* const BARE = "bare_box2d";
const char* const BARE_WITH_OBJECTS = "bare_box2d_with_objects";

/// The game of the bench level, its ball rolling to and fro along the floor.
class GameRun {
public:
    GameRun()
        : level_(Tavrino::JSONLevelParser::fromData(bench::benchLevelJson(LEVEL_WIDTH, LEVEL_HEIGHT)).value()),
          game_(*level_) {}

    /// One frame of one step's length, with the input of the frame.
    void playFrame() {
        if (frame_ % INPUT_PERIOD == 0) game_.getGame().keyPressed(Tavrino::BallHandler::RIGHT);
        if (frame_ % INPUT_PERIOD == INPUT_PERIOD / 2) game_.getGame().keyPressed(Tavrino::BallHandler::LEFT);
        ++frame_;
        game_.getGame().update(Tavrino::GameInstance::DELTA);
        game_.getRenderer().endFrame();
    }

    int getSteps() { return game_.getRenderer().getSteps(); }
    bool isRunning() const { return game_.getGame().getGameState() == Tavrino::GameProcessor::RUNNING; }
    b2World& getWorld() const { return game_.getWorld(); }
    b2Body& getBallBody() const {
        for (b2Body* body = getWorld().GetBodyList(); body; body = body->GetNext()) {
            if (body->GetType() == b2_dynamicBody) return *body;
        }
        throw std::logic_error("the game has no ball body");
    }

private:
    engine::RefPtr<Tavrino::LevelData> level_;
    bench::BenchGame game_;
    std::int64_t frame_ = 0;
};

/// The controlled horizontal speed of the game's ball before each step of one input period,
/// and where the ball was after it.
struct BallPath {
    std::vector<float> speeds;
    std::vector<b2Vec2> positions;
};

/// Plays the game one input period to settle, then records one period.
BallPath recordPath(GameRun& run) {
    for (int frame = 0; frame < INPUT_PERIOD; ++frame) run.playFrame();
    BallPath path;
    b2Body& ball = run.getBallBody();
    for (int frame = 0; frame < INPUT_PERIOD; ++frame) {
        path.speeds.push_back(ball.GetLinearVelocity().x);
        run.playFrame();
        path.positions.push_back(ball.GetPosition());
    }
    return path;
}

/// A fixture given to the bare world: block fixtures carry their block id (walls 1), the
/// objects' bodies 0.
bool isBlock(b2Fixture& fixture) { return fixture.GetUserData().pointer != 0; }

/// Box2D alone: the static shapes of the game's world moved onto one static body, and the
/// game's ball (circle and ground sensors), whose horizontal speed follows the recorded path.
class BareWorld {
public:
    BareWorld(b2World& source, const BallPath& path, bool withObjects)
        : world_(source.GetGravity()), path_(path) {
        b2BodyDef groundDef;
        b2Body* ground = world_.CreateBody(&groundDef);
        for (b2Body* body = source.GetBodyList(); body; body = body->GetNext()) {
            if (body->GetType() == b2_staticBody) {
                for (b2Fixture* fixture = body->GetFixtureList(); fixture; fixture = fixture->GetNext()) {
                    if (withObjects || isBlock(*fixture)) addMoved(*ground, *fixture, body->GetTransform());
                }
            } else if (body->GetType() == b2_dynamicBody) {
                ball_ = copyBody(*body);
            }
        }
        if (!ball_) throw std::logic_error("the game has no ball body");
    }

    void step() {
        ball_->SetLinearVelocity(b2Vec2(path_.speeds[next_], ball_->GetLinearVelocity().y));
        world_.Step(Tavrino::GameInstance::DELTA, VELOCITY_ITERATIONS, POSITION_ITERATIONS);
        next_ = (next_ + 1) % path_.speeds.size();
    }

    const b2Body& getBall() const { return *ball_; }
    b2Body& getBallBody() { return *ball_; }
    /// One step with the ball's velocity as it is.
    void stepAsIs() { world_.Step(Tavrino::GameInstance::DELTA, VELOCITY_ITERATIONS, POSITION_ITERATIONS); }
    int getFixtureCount() const {
        int count = 0;
        for (const b2Body* body = world_.GetBodyList(); body; body = body->GetNext()) {
            for (const b2Fixture* fixture = body->GetFixtureList(); fixture; fixture = fixture->GetNext()) ++count;
        }
        return count;
    }

private:
    static b2FixtureDef definitionOf(const b2Fixture& fixture) {
        b2FixtureDef definition;
        definition.density = fixture.GetDensity();
        definition.friction = fixture.GetFriction();
        definition.restitution = fixture.GetRestitution();
        definition.isSensor = fixture.IsSensor();
        definition.filter = fixture.GetFilterData();
        return definition;
    }

    static void addMoved(b2Body& ground, const b2Fixture& fixture, const b2Transform& transform) {
        if (fixture.GetType() != b2Shape::e_polygon) throw std::logic_error("a static shape that is no polygon");
        const auto& polygon = *static_cast<const b2PolygonShape*>(fixture.GetShape());
        b2Vec2 vertices[b2_maxPolygonVertices];
        for (int i = 0; i < polygon.m_count; ++i) vertices[i] = b2Mul(transform, polygon.m_vertices[i]);
        b2PolygonShape moved;
        moved.Set(vertices, polygon.m_count);
        b2FixtureDef definition = definitionOf(fixture);
        definition.shape = &moved;
        ground.CreateFixture(&definition);
    }

    b2Body* copyBody(const b2Body& source) {
        b2BodyDef definition;
        definition.type = source.GetType();
        definition.position = source.GetPosition();
        definition.linearVelocity = source.GetLinearVelocity();
        definition.allowSleep = source.IsSleepingAllowed();
        definition.fixedRotation = source.IsFixedRotation();
        definition.bullet = source.IsBullet();
        definition.gravityScale = source.GetGravityScale();
        b2Body* body = world_.CreateBody(&definition);
        for (const b2Fixture* fixture = source.GetFixtureList(); fixture; fixture = fixture->GetNext()) {
            b2FixtureDef fixtureDefinition = definitionOf(*fixture);
            fixtureDefinition.shape = fixture->GetShape();
            body->CreateFixture(&fixtureDefinition);
        }
        return body;
    }

    b2World world_;
    const BallPath& path_;
    b2Body* ball_ = nullptr;
    std::size_t next_ = 0;
};

/// The farthest the bare ball strays from the game's over one recorded period, in cells: near
/// 0 when both step the same contacts.
float pathDeviation(BareWorld& bare, const BallPath& path) {
    float farthest = 0;
    for (const b2Vec2& position : path.positions) {
        bare.step();
        farthest = std::max(farthest, (bare.getBall().GetPosition() - position).Length());
    }
    return farthest;
}

// One benchmark iteration is one whole input period, so that every path times the same stretch
// of the ball's way. Kept out of line and unmerged so that callgrind can count each path's
// instructions per period (clang has no noipa; noinline is its nearest).
#if defined(__clang__)
#define OUT_OF_LINE [[gnu::noinline]]
#else
#define OUT_OF_LINE [[gnu::noipa]]
#endif
OUT_OF_LINE void playGamePeriod(GameRun& run) {
    for (int frame = 0; frame < INPUT_PERIOD; ++frame) run.playFrame();
}
OUT_OF_LINE void stepBareWorldPeriod(BareWorld& bare) {
    for (int step = 0; step < INPUT_PERIOD; ++step) bare.step();
}
OUT_OF_LINE void stepBareWorldWithObjectsPeriod(BareWorld& bare) {
    for (int step = 0; step < INPUT_PERIOD; ++step) bare.step();
}

void benchmarkGame(benchmark::State& state, GameRun& run) {
    int first = run.getSteps();
    for (auto _ : state) playGamePeriod(run);
    if (!run.isRunning()) state.SkipWithError("the game stopped: the ball met a level object");
    state.counters["steps/s"] = benchmark::Counter(run.getSteps() - first, benchmark::Counter::kIsRate);
}

template <void (*stepPeriod)(BareWorld&)>
void benchmarkBare(benchmark::State& state, BareWorld& bare) {
    for (auto _ : state) stepPeriod(bare);
    state.counters["steps/s"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * INPUT_PERIOD, benchmark::Counter::kIsRate);
}

/// The shipped level with the most objects, played along its committed replay, against a bare
/// world holding the same blocks whose ball is put, before every step, where the game's ball
/// was and with its velocity: both step the same contacts along the same path.
struct ReplayRun {
    std::string name;
    std::string levelText;
    std::size_t objects = 0;
    Tavrino::Replay replay;
    /// Every play needs the level's objects as the level file made them.
    engine::RefPtr<Tavrino::LevelData> freshLevel() const {
        return Tavrino::JSONLevelParser::fromData(levelText).value();
    }
};

std::string readWhole(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

ReplayRun largestShippedLevel() {
    namespace fs = std::filesystem;
    const fs::path levels = fs::canonical("/proc/self/exe").parent_path() / "assets/data/levels/brastelin.standard";
    ReplayRun largest;
    for (const fs::directory_entry& entry : fs::directory_iterator(levels)) {
        const fs::path replay = fs::path(TAVRINO_REPLAY_DIR) / (entry.path().stem().string() + ".replay");
        if (entry.path().extension() != ".json" || !fs::exists(replay)) continue;
        const std::string text = readWhole(entry.path());
        const std::size_t objects = Tavrino::JSONLevelParser::fromData(text).value()->getDrawables().size();
        if (objects <= largest.objects) continue;
        largest = {entry.path().stem().string(), text, objects, Tavrino::Replay::fromText(readWhole(replay)).value()};
    }
    if (largest.levelText.empty()) throw std::runtime_error("no shipped level with a replay in " + levels.string());
    return largest;
}

struct BallState {
    b2Vec2 position;
    b2Vec2 velocity;
};

/// One whole play of the replay on a fresh game; the game's ball before every step.
OUT_OF_LINE void playReplay(bench::BenchGame& game, const Tavrino::Replay& replay, std::vector<BallState>* path) {
    const auto& changes = replay.getChanges();
    std::size_t next = 0;
    auto ballBody = [&]() -> b2Body* {
        for (b2Body* body = game.getWorld().GetBodyList(); body; body = body->GetNext()) {
            if (body->GetType() == b2_dynamicBody) return body;
        }
        return nullptr;
    };
    while (game.getGame().getGameState() == Tavrino::GameProcessor::RUNNING) {
        for (; next < changes.size() && changes[next].step <= game.getRenderer().getSteps(); ++next) {
            if (changes[next].pressed) {
                game.getGame().keyPressed(changes[next].control);
            } else {
                game.getGame().keyReleased(changes[next].control);
            }
        }
        if (path) {
            const b2Body* ball = ballBody();
            if (ball) path->push_back({ball->GetPosition(), ball->GetLinearVelocity()});
        }
        game.getGame().update(Tavrino::GameInstance::DELTA);
        game.getRenderer().endFrame();
    }
}

/// The bare world of the level's blocks, its ball given the game's velocity before each step.
class BareReplay {
    static constexpr float STRAY_CELLS = 0.05f;

public:
    explicit BareReplay(const ReplayRun& run)
        : level_(run.freshLevel()), game_(*level_), bare_(game_.getWorld(), period_, false) {}
    OUT_OF_LINE void follow(const std::vector<BallState>& path) {
        b2Body& ball = bare_.getBallBody();
        for (const BallState& state : path) {
            // Put back only when it strays (a respawn, a resized ball): moving a body by hand
            // makes Box2D look for its contacts afresh, which the game's ball does not pay.
            if ((ball.GetPosition() - state.position).Length() > STRAY_CELLS) ball.SetTransform(state.position, 0);
            ball.SetLinearVelocity(state.velocity);
            bare_.stepAsIs();
        }
    }

private:
    engine::RefPtr<Tavrino::LevelData> level_;
    bench::BenchGame game_;
    BallPath period_{{0}, {}};
    BareWorld bare_;
};

void compareReplaySteps(int rounds) {
    const ReplayRun run = largestShippedLevel();
    std::vector<BallState> path;
    {
        engine::RefPtr<Tavrino::LevelData> level = run.freshLevel();
        bench::BenchGame game(*level);
        playReplay(game, run.replay, &path);
    }
    std::vector<double> gameSeconds, bareSeconds;
    std::uint64_t gameInstructions = 0, bareInstructions = 0;
    using Clock = std::chrono::steady_clock;
    // The two sides take turns, so that a busy moment of the machine falls on both.
    for (int round = 0; round < rounds; ++round) {
        engine::RefPtr<Tavrino::LevelData> level = run.freshLevel();
        auto game = std::make_unique<bench::BenchGame>(*level);
        auto start = Clock::now();
        gameInstructions += bench::InstructionCount::of([&] { playReplay(*game, run.replay, nullptr); });
        gameSeconds.push_back(std::chrono::duration<double>(Clock::now() - start).count());
        BareReplay bare(run);
        start = Clock::now();
        bareInstructions += bench::InstructionCount::of([&] { bare.follow(path); });
        bareSeconds.push_back(std::chrono::duration<double>(Clock::now() - start).count());
        engine::AutoreleasePool::getInstance().drain();
    }
    auto median = [](std::vector<double> values) {
        std::sort(values.begin(), values.end());
        return values[values.size() / 2];
    };
    const double steps = static_cast<double>(path.size());
    const double gameUs = median(gameSeconds) / steps * 1e6, bareUs = median(bareSeconds) / steps * 1e6;
    std::printf("\nreplay of %s (%zu objects), %zu steps, %d rounds taken in turns\n", run.name.c_str(), run.objects,
                path.size(), rounds);
    std::printf("%14s  %14s  %10s\n", "game us/step", "bare us/step", "game/bare");
    std::printf("%14.2f  %14.2f  %10.3f\n", gameUs, bareUs, gameUs / bareUs);
    if (gameInstructions > 0 && bareInstructions > 0) {
        const double ratio = static_cast<double>(gameInstructions) / static_cast<double>(bareInstructions);
        std::printf("instructions per step: game %.0f, bare %.0f, game/bare %.3f\n",
                    static_cast<double>(gameInstructions) / (steps * rounds),
                    static_cast<double>(bareInstructions) / (steps * rounds), ratio);
        std::printf("goal (instructions): game/bare <= %.1f along the replay: %s\n", REPLAY_RATIO_GOAL,
                    ratio <= REPLAY_RATIO_GOAL ? "met" : "NOT met");
    } else {
        std::printf("goal: game/bare <= %.1f along the replay (times; run under bench/run-benchmarks for "
                    "instructions): %s\n", REPLAY_RATIO_GOAL, gameUs / bareUs <= REPLAY_RATIO_GOAL ? "met" : "NOT met");
    }
}

void printSummary(const bench::MedianReporter& reporter) {
    const auto* game = reporter.find(GAME);
    const auto* bare = reporter.find(BARE);
    const auto* bareWithObjects = reporter.find(BARE_WITH_OBJECTS);
    if (!game || !bare) return;
    auto perStep = [](const bench::MedianReporter::Figures& figures) { return 1e6 / figures.counters.at("steps/s"); };
    double ratio = perStep(*game) / perStep(*bare);
    std::printf("\n%14s  %14s  %14s  %10s\n", "game us/step", "bare us/step", "game steps/s", "game/bare");
    std::printf("%14.2f  %14.2f  %14.0f  %10.3f\n", perStep(*game), perStep(*bare), game->counters.at("steps/s"),
                ratio);
    std::printf("goal: game/bare <= %.1f: %s\n", RATIO_GOAL, ratio <= RATIO_GOAL ? "met" : "NOT met");
    if (bareWithObjects) {
        std::printf("bare with the objects' bodies too: %.2f us/step, game/that %.3f\n", perStep(*bareWithObjects),
                    perStep(*game) / perStep(*bareWithObjects));
    }
}

}  // namespace

int main(int argc, char** argv) {
    // Only when unset: the game's sounds go nowhere.
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    try {
        bench::TemporaryStore store;
        GameRun run;
        // The run holds the game; the pool need not.
        engine::AutoreleasePool::getInstance().drain();
        BallPath path = recordPath(run);
        BareWorld bare(run.getWorld(), path, false);
        BareWorld bareWithObjects(run.getWorld(), path, true);
        float deviation = pathDeviation(bare, path);
        pathDeviation(bareWithObjects, path);
        std::printf("level %d x %d: %d fixtures in the bare world (%d with the objects'); the bare ball strays at "
                    "most %.3f cells from the game's\n",
                    LEVEL_WIDTH, LEVEL_HEIGHT, bare.getFixtureCount(), bareWithObjects.getFixtureCount(), deviation);

        for (benchmark::internal::Benchmark* registered : {
                 benchmark::RegisterBenchmark(GAME, benchmarkGame, std::ref(run)),
                 benchmark::RegisterBenchmark(BARE, benchmarkBare<stepBareWorldPeriod>, std::ref(bare)),
                 benchmark::RegisterBenchmark(BARE_WITH_OBJECTS, benchmarkBare<stepBareWorldWithObjectsPeriod>,
                                              std::ref(bareWithObjects))}) {
            registered->Unit(benchmark::kMillisecond)->UseRealTime();
        }
        benchmark::Initialize(&argc, argv);
        if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
        bench::MedianReporter reporter;
        benchmark::RunSpecifiedBenchmarks(&reporter);
        printSummary(reporter);
        benchmark::Shutdown();
        compareReplaySteps(bench::InstructionCount::active() ? 1 : 5);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "level_step_benchmark: %s\n", error.what());
        return 1;
    }
    engine::AutoreleasePool::getInstance().drain();
    return 0;
}
