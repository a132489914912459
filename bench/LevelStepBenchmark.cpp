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
constexpr double REPLAY_RATIO_GOAL = 1.1;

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

/// A shipped level and its committed replay; the bare world holding the same blocks follows
/// the game's ball, put before every step where the game's ball was and given its velocity, so
/// that both step the same contacts along the same path.
struct ReplayRun {
    std::string pack;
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

/// Every level of the asset tree beside the program that has a committed replay
/// (tests/replays/<pack>/<level>.replay), pack by pack and level by level in name order.
std::vector<ReplayRun> shippedReplays() {
    namespace fs = std::filesystem;
    const fs::path levels = fs::canonical("/proc/self/exe").parent_path() / "assets/data/levels";
    std::vector<fs::path> packs;
    for (const fs::directory_entry& entry : fs::directory_iterator(TAVRINO_REPLAY_DIR)) {
        if (entry.is_directory() && fs::is_directory(levels / entry.path().filename())) packs.push_back(entry.path());
    }
    std::sort(packs.begin(), packs.end());
    std::vector<ReplayRun> runs;
    for (const fs::path& replays : packs) {
        std::vector<fs::path> replayFiles;
        for (const fs::directory_entry& entry : fs::directory_iterator(replays)) {
            if (entry.path().extension() == ".replay") replayFiles.push_back(entry.path());
        }
        std::sort(replayFiles.begin(), replayFiles.end());
        for (const fs::path& replay : replayFiles) {
            const fs::path level = levels / replays.filename() / (replay.stem().string() + ".json");
            // A replay whose level is not shipped has nothing to measure.
            if (!fs::exists(level)) continue;
            const std::string text = readWhole(level);
            const std::size_t objects = Tavrino::JSONLevelParser::fromData(text).value()->getDrawables().size();
            runs.push_back({replays.filename().string(), replay.stem().string(), text, objects,
                            Tavrino::Replay::fromText(readWhole(replay)).value()});
        }
    }
    if (runs.empty()) throw std::runtime_error("no shipped level with a replay in " + levels.string());
    return runs;
}

struct BallState {
    b2Vec2 position;
    b2Vec2 velocity;
};

b2Body* ballBodyOf(bench::BenchGame& game) {
    for (b2Body* body = game.getWorld().GetBodyList(); body; body = body->GetNext()) {
        if (body->GetType() == b2_dynamicBody) return body;
    }
    return nullptr;
}

/// One whole play of the replay on a fresh game, frame by frame as tavrino-sim plays it, until
/// the game has its result (a lost life waits for the ball's return); the game's ball before
/// every step, when asked for.
OUT_OF_LINE void playReplay(bench::BenchGame& game, const Tavrino::Replay& replay, std::vector<BallState>* path) {
    const auto& changes = replay.getChanges();
    std::size_t next = 0;
    // However a replay goes wrong, the benchmark ends.
    constexpr int MOST_STEPS = 100000;
    while (!game.getRenderer().getResult() && game.getRenderer().getSteps() < MOST_STEPS) {
        for (; next < changes.size() && changes[next].step <= game.getRenderer().getSteps(); ++next) {
            if (changes[next].pressed) {
                game.getGame().keyPressed(changes[next].control);
            } else {
                game.getGame().keyReleased(changes[next].control);
            }
        }
        const int steps = game.getRenderer().getSteps();
        BallState before{};
        if (path) {
            if (const b2Body* ball = ballBodyOf(game)) before = {ball->GetPosition(), ball->GetLinearVelocity()};
        }
        game.getGame().update(Tavrino::GameInstance::DELTA);
        game.getRenderer().endFrame();
        // Frames of a lost life run no step, and the bare world waits with them.
        if (path && game.getRenderer().getSteps() > steps) path->push_back(before);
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

/// What one replay cost both sides: instructions (0 when not counted) and the median times.
struct ReplayFigures {
    const ReplayRun* run = nullptr;
    std::size_t steps = 0;
    double gameInstructions = 0;  // per step
    double bareInstructions = 0;
    double gameUs = 0;  // per step
    double bareUs = 0;

    bool isCounted() const { return gameInstructions > 0 && bareInstructions > 0; }
    double instructionRatio() const { return gameInstructions / bareInstructions; }
    double timeRatio() const { return gameUs / bareUs; }
    /// The verdict's figure: the instructions when counted, else the times.
    double ratio() const { return isCounted() ? instructionRatio() : timeRatio(); }
};

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

/// The game along one replay against the bare world along the same path: the two sides take
/// turns round by round, so that a busy moment of the machine falls on both.
ReplayFigures compareReplay(const ReplayRun& run, int rounds) {
    std::vector<BallState> path;
    {
        engine::RefPtr<Tavrino::LevelData> level = run.freshLevel();
        bench::BenchGame game(*level);
        playReplay(game, run.replay, &path);
        if (!game.getRenderer().getResult() || !game.getRenderer().getResult()->passed) {
            throw std::runtime_error("the replay of " + run.pack + "/" + run.name + " no longer wins its level");
        }
    }
    std::vector<double> gameSeconds, bareSeconds;
    std::uint64_t gameInstructions = 0, bareInstructions = 0;
    using Clock = std::chrono::steady_clock;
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
    const double steps = static_cast<double>(path.size());
    ReplayFigures figures;
    figures.run = &run;
    figures.steps = path.size();
    figures.gameInstructions = static_cast<double>(gameInstructions) / (steps * rounds);
    figures.bareInstructions = static_cast<double>(bareInstructions) / (steps * rounds);
    figures.gameUs = median(gameSeconds) / steps * 1e6;
    figures.bareUs = median(bareSeconds) / steps * 1e6;
    return figures;
}

/// Every shipped replay in turn: a line per replay, then the largest level's (most objects),
/// the worst and the mean ratio (each replay weighs alike) and the verdict on the worst.
void compareReplaySteps(int rounds) {
    const std::vector<ReplayRun> runs = shippedReplays();
    std::printf("\nevery shipped replay, game against bare Box2D per step, %d round(s) taken in turns\n", rounds);
    std::printf("%-36s %7s %6s  %11s %11s %9s  %8s %8s %9s\n", "replay", "objects", "steps", "game instr",
                "bare instr", "game/bare", "game us", "bare us", "game/bare");
    std::vector<ReplayFigures> all;
    for (const ReplayRun& run : runs) {
        const ReplayFigures& figures = all.emplace_back(compareReplay(run, rounds));
        std::printf("%-36s %7zu %6zu  %11.0f %11.0f %9.3f  %8.2f %8.2f %9.3f\n", (run.pack + "/" + run.name).c_str(),
                    run.objects, figures.steps, figures.gameInstructions, figures.bareInstructions,
                    figures.isCounted() ? figures.instructionRatio() : 0.0, figures.gameUs, figures.bareUs,
                    figures.timeRatio());
        std::fflush(stdout);
    }
    const bool counted = std::all_of(all.begin(), all.end(), [](const ReplayFigures& f) { return f.isCounted(); });
    auto byRatio = [](const ReplayFigures& a, const ReplayFigures& b) { return a.ratio() < b.ratio(); };
    auto byTime = [](const ReplayFigures& a, const ReplayFigures& b) { return a.timeRatio() < b.timeRatio(); };
    auto byObjects = [](const ReplayFigures& a, const ReplayFigures& b) { return a.run->objects < b.run->objects; };
    const ReplayFigures& worst = *std::max_element(all.begin(), all.end(), byRatio);
    const ReplayFigures& worstTime = *std::max_element(all.begin(), all.end(), byTime);
    const ReplayFigures& largest = *std::max_element(all.begin(), all.end(), byObjects);
    double meanRatio = 0, meanTimeRatio = 0;
    for (const ReplayFigures& figures : all) {
        meanRatio += figures.ratio() / static_cast<double>(all.size());
        meanTimeRatio += figures.timeRatio() / static_cast<double>(all.size());
    }
    std::printf("largest level, %s (%zu objects): game %.2f us, bare %.2f us per step, game/bare %.3f\n",
                largest.run->name.c_str(), largest.run->objects, largest.gameUs, largest.bareUs, largest.timeRatio());
    std::printf("times over %zu replays: worst game/bare %.3f (%s), mean %.3f\n", all.size(), worstTime.timeRatio(),
                worstTime.run->name.c_str(), meanTimeRatio);
    if (counted) {
        std::printf("largest level's instructions per step: game %.0f, bare %.0f, game/bare %.3f (%s)\n",
                    largest.gameInstructions, largest.bareInstructions, largest.instructionRatio(),
                    largest.run->name.c_str());
        std::printf("instructions over %zu replays: worst game/bare %.3f (%s: game %.0f, bare %.0f per step), "
                    "mean %.3f\n",
                    all.size(), worst.ratio(), worst.run->name.c_str(), worst.gameInstructions, worst.bareInstructions,
                    meanRatio);
    }
    std::printf("goal (%s): game/bare <= %.1f along every replay: %s (worst %.3f)\n",
                counted ? "instructions" : "times; run under bench/run-benchmarks for instructions", REPLAY_RATIO_GOAL,
                worst.ratio() <= REPLAY_RATIO_GOAL ? "met" : "NOT met", worst.ratio());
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
