// What a frame of a level as the player sees it costs on top of SDL. The largest level of the
// base pack plays on the real level layer with the heads-up display: every frame runs the
// game, the layer's update and the drawing, then presents. Against it, the quads and fills
// that one such frame handed to SDL are handed to it again from the recorded arrays, one SDL
// call per batch in the same order. Then the same level laid out 2 × 2 shows whether what is
// submitted depends on the view alone, and what four times the level costs a frame; last, the
// level as shipped on a 2160-line screen, with the sheets the game picks for it.

#include <SDL.h>
#include <fmt/format.h>
#include <rapidjson/document.h>
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "bench/BenchLevel.h"
#include "bench/GeometryRecorder.h"
#include "bench/OffscreenStage.h"
#include "bench/TakingTurns.h"
#include "bench/TemporaryStore.h"
#include "bench/TiledLevel.h"
#include "engine/base/Director.h"
#include "engine/core/AutoreleasePool.h"
#include "engine/core/RefPtr.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SpriteFrameCache.h"
#include "engine/scene/TextureCache.h"
#include "game_screen/GameEventConnection.h"
#include "game_screen/GameStateLayer.h"
#include "presentation/DrawingRegistration.h"
#include "presentation/LevelLayer.h"
#include "progress/GoodsRegistration.h"
#include "progress/PerkHolder.h"
#include "progress/ZaziSkinHolder.h"
#include "shell/GameResources.h"
#include "simulation/Box2dPhysicsWrapper.h"
#include "simulation/GameInstance.h"
#include "simulation/JSONLevelParser.h"
#include "simulation/LevelData.h"
#include "simulation/LevelInfo.h"

namespace {

constexpr int SURFACE_WIDTH = 1920;
constexpr int SURFACE_HEIGHT = 1080;
constexpr int LARGE_SURFACE_WIDTH = 3840;
constexpr int LARGE_SURFACE_HEIGHT = 2160;
constexpr float FRAME_SECONDS = 1.0f / 60;
/// Two seconds of play before anything is recorded: the ball has landed, the HUD's counters
/// have settled and the flame and clouds are under way.
constexpr int WARM_UP_FRAMES = 120;
constexpr double RATIO_GOAL = 1.5;
constexpr double TILED_TOLERANCE = 0.10;
constexpr const char* PACK_FOLDER = "data/levels/brastelin.standard";
/// Without the base pack: a bench level as long as the pack's long levels and higher.
constexpr int FALLBACK_WIDTH = 240;
constexpr int FALLBACK_HEIGHT = 40;

struct LevelChoice {
    std::string name;
    std::string text;
};

std::string readFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

/// The base pack's level of the largest area in the built asset tree, else a bench level.
LevelChoice chooseLevel() {
    const std::filesystem::path pack = std::filesystem::path(engine::FileUtils::getInstance().getAssetRoot()) / PACK_FOLDER;
    LevelChoice best;
    float bestArea = 0;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(pack, error)) {
        if (entry.path().extension() != ".json" || entry.path().filename() == "packspec.json") continue;
        std::string text = readFile(entry.path());
        engine::Result<Tavrino::LevelData*> level = Tavrino::JSONLevelParser::fromData(text);
        if (!level) continue;
        const engine::Size size = (*level)->getMapSize();
        if (size.width * size.height > bestArea) {
            bestArea = size.width * size.height;
            best = {std::string(PACK_FOLDER) + "/" + entry.path().filename().string(), std::move(text)};
        }
    }
    engine::AutoreleasePool::getInstance().drain();
    if (!best.text.empty()) return best;
    return {fmt::format("bench level {} x {} (no {} in the asset tree)", FALLBACK_WIDTH, FALLBACK_HEIGHT, PACK_FOLDER),
            bench::benchLevelJson(FALLBACK_WIDTH, FALLBACK_HEIGHT)};
}

/// Listeners, entities and areas of a level text.
int countObjects(const std::string& text) {
    rapidjson::Document level;
    level.Parse(text.c_str(), text.size());
    int count = 0;
    for (const char* kind : {"listeners", "entities", "areas"}) {
        auto found = level.FindMember(kind);
        if (found != level.MemberEnd() && found->value.IsArray()) count += static_cast<int>(found->value.Size());
    }
    return count;
}

/// A level played and drawn as the game screen does it: the level layer with its game, the
/// heads-up display in front, a fresh catalogue entry. It runs as the director's scene until
/// it goes.
class DrawnLevelScene {
public:
    explicit DrawnLevelScene(const std::string& text)
        : level_(Tavrino::JSONLevelParser::fromData(text).value()), scene_(engine::Scene::create()) {
        level_->setLevelInfo(&entry_);
        layer_ = Tavrino::LevelLayer::create();
        Tavrino::GameStateLayer* hud = Tavrino::GameStateLayer::create();
        layer_->setGameStateLayer(hud);
        scene_->addChild(layer_.get());
        scene_->addChild(hud);

        auto physics = std::make_unique<Tavrino::Box2dPhysicsWrapper>();
        physics->init();
        engine::RefPtr<Tavrino::GameInstance> game = Tavrino::GameInstance::create();
        game->setPhysics(std::move(physics));
        game->setLevelData(level_.get());
        layer_->setLevelData(level_.get());
        layer_->setGameInstance(game.get());
        game->construct();
        hud->setLifeAmount(game->getProcessor()->getLives(), false);
        hud->setRingAmount(game->getProcessor()->getTotalRingNum());
        engine::Director::getInstance().runWithScene(scene_.get());
    }

    ~DrawnLevelScene() {
        engine::Director::getInstance().reset();
        scene_.reset();
        layer_.reset();
        level_->setLevelInfo(nullptr);
    }
    DrawnLevelScene(const DrawnLevelScene&) = delete;
    DrawnLevelScene& operator=(const DrawnLevelScene&) = delete;

    bool isRunning() const {
        return layer_->getGameInstance()->getGameState() == Tavrino::GameProcessor::RUNNING;
    }
    engine::Vec2 getViewOffset() const { return layer_->getContentLayer()->getPosition(); }
    engine::Size getMapSize() const { return level_->getMapSize(); }

private:
    Tavrino::LevelInfo entry_;
    engine::RefPtr<Tavrino::LevelData> level_;
    engine::RefPtr<engine::Scene> scene_;
    engine::RefPtr<Tavrino::LevelLayer> layer_;
};

using Clock = std::chrono::steady_clock;

// Both return the time before present: SDL's software renderer only queues the geometry until
// then and rasterises it in SDL_RenderPresent, so this is the path's own work (and SDL's queueing).
Clock::duration drawLevelFrame(SDL_Renderer* sdlRenderer) {
    const Clock::time_point start = Clock::now();
    engine::Director::getInstance().drawFrame(FRAME_SECONDS);
    const Clock::duration submitting = Clock::now() - start;
    SDL_RenderPresent(sdlRenderer);
    return submitting;
}

Clock::duration drawDirectFrame(SDL_Renderer* sdlRenderer, const bench::RecordedFrame& frame) {
    const Clock::time_point start = Clock::now();
    frame.replay(sdlRenderer);
    const Clock::duration submitting = Clock::now() - start;
    SDL_RenderPresent(sdlRenderer);
    return submitting;
}

double milliseconds(Clock::duration duration) { return std::chrono::duration<double, std::milli>(duration).count(); }

std::vector<Uint32> readFrame(SDL_Renderer* sdlRenderer) {
    // The software renderer draws straight into the window surface, which present leaves as it is.
    int width = 0, height = 0;
    SDL_GetRendererOutputSize(sdlRenderer, &width, &height);
    std::vector<Uint32> pixels(static_cast<std::size_t>(width) * height);
    SDL_RenderReadPixels(sdlRenderer, nullptr, SDL_PIXELFORMAT_ARGB8888, pixels.data(), width * 4);
    return pixels;
}

/// Makes the stage's window `width` × `height` pixels, laid out as the game lays out such a
/// window (1080 design units high), with the sheets the game picks for its height.
void resizeStage(const bench::OffscreenStage& stage, int width, int height) {
    SDL_SetWindowSize(SDL_RenderGetWindow(stage.getSdlRenderer()), width, height);
    SDL_PumpEvents();
    stage.getRenderer().setOutputSize(width, height);
    engine::Director& director = engine::Director::getInstance();
    director.setSurfaceSize(engine::Size(static_cast<float>(width), static_cast<float>(height)));
    director.setWindowSize(engine::Size(static_cast<float>(width), static_cast<float>(height)));
    director.setDesignResolutionSize(engine::Director::DESIGN_RESOLUTION.width, engine::Director::DESIGN_RESOLUTION.height);
    // The smaller window's sheets go, so that the larger frame is measured with the game's memory.
    engine::SpriteFrameCache::getInstance().removeSpriteFrames();
    engine::TextureCache::getInstance().removeAllTextures();
    engine::AutoreleasePool::getInstance().drain();
    Tavrino::GameResources::load();
}

/// A path's frames, in turns with the other's, and their time before present.
struct Path {
    Clock::duration submitting{};
    int frames = 0;
    bench::TakingTurns::Side figures;

    double submitMilliseconds() const { return frames ? milliseconds(submitting) / frames : 0; }
};

/// One layout of the level, as measured.
struct Variant {
    std::string name;
    std::string text;
    int surfaceWidth = SURFACE_WIDTH;
    int surfaceHeight = SURFACE_HEIGHT;
    engine::Size mapSize;
    int objects = 0;
    engine::FrameStats stats;
    std::size_t recordedCalls = 0;
    long differingPixels = 0;
    engine::Vec2 viewOffset;
    bool stillRunning = true;
    Path level;
    Path direct;
};

/// Plays the variant's level, records one frame and measures both paths in turns, the level's
/// scene alive only meanwhile; prints their comparison.
void measure(Variant& variant, const bench::OffscreenStage& stage, const bench::TurnOptions& options, double goal) {
    DrawnLevelScene scene(variant.text);
    variant.mapSize = scene.getMapSize();
    for (int frame = 0; frame < WARM_UP_FRAMES; ++frame) drawLevelFrame(stage.getSdlRenderer());

    bench::GeometryRecorder::start();
    engine::Director::getInstance().drawFrame(FRAME_SECONDS);
    const bench::RecordedFrame recorded = bench::GeometryRecorder::stop();
    SDL_RenderPresent(stage.getSdlRenderer());
    variant.stats = stage.getRenderer().getFrameStats();
    variant.recordedCalls = recorded.batches.size();
    variant.viewOffset = scene.getViewOffset();
    const std::vector<Uint32> drawn = readFrame(stage.getSdlRenderer());
    drawDirectFrame(stage.getSdlRenderer(), recorded);
    const std::vector<Uint32> replayed = readFrame(stage.getSdlRenderer());
    variant.differingPixels = 0;
    for (std::size_t i = 0; i < drawn.size(); ++i) variant.differingPixels += drawn[i] != replayed[i];

    bench::TakingTurns turns("frame", options);
    turns.add("level", [&](int frames) {
        for (int i = 0; i < frames; ++i) variant.level.submitting += drawLevelFrame(stage.getSdlRenderer());
        variant.level.frames += frames;
    });
    turns.add("direct", [&](int frames) {
        for (int i = 0; i < frames; ++i) variant.direct.submitting += drawDirectFrame(stage.getSdlRenderer(), recorded);
        variant.direct.frames += frames;
    });
    turns.run();
    variant.level.figures = turns["level"];
    variant.direct.figures = turns["direct"];
    variant.stillRunning = scene.isRunning();
    turns.compare(variant.name + " layout", "level", "direct", goal);
}

double relativeChange(double value, double reference) { return reference == 0 ? 0 : value / reference - 1; }

void printSummary(const LevelChoice& choice, const std::vector<Variant>& variants) {
    std::printf("\nlevel: %s\n", choice.name.c_str());
    std::printf("%11s  %9s  %9s  %7s  %14s  %15s  %19s  %16s  %10s  %9s  %15s  %s\n", "layout", "surface", "size", "objects",
                "level ms/frame", "direct ms/frame", "before present l / d", "draw calls l / d", "triangles", "culled",
                "view offset", "pixels differing");
    for (const Variant& variant : variants) {
        std::printf("%11s  %4d x %-4d  %4.0f x %-3.0f  %7d  %14.3f  %15.3f  %9.3f / %-7.3f  %7zu / %-6zu  %10zu  %9zu  "
                    "%7.2f,%-7.2f  %ld%s\n",
                    variant.name.c_str(), variant.surfaceWidth, variant.surfaceHeight, variant.mapSize.width, variant.mapSize.height, variant.objects,
                    variant.level.figures.microseconds / 1000, variant.direct.figures.microseconds / 1000,
                    variant.level.submitMilliseconds(), variant.direct.submitMilliseconds(), variant.stats.drawCalls,
                    variant.recordedCalls, variant.stats.triangles, variant.stats.culledQuads, variant.viewOffset.x,
                    variant.viewOffset.y, variant.differingPixels, variant.stillRunning ? "" : "  (the game ended)");
    }
    if (variants.size() < 2) return;
    const Variant& original = variants[0];
    const Variant& tiled = variants[1];
    const double triangles = relativeChange(static_cast<double>(tiled.stats.triangles),
                                            static_cast<double>(original.stats.triangles));
    const double calls = relativeChange(static_cast<double>(tiled.stats.drawCalls),
                                        static_cast<double>(original.stats.drawCalls));
    const bool within = std::max(std::abs(triangles), std::abs(calls)) <= TILED_TOLERANCE;
    std::printf("2 x 2 against 1 x 1: triangles %+.1f %%, draw calls %+.1f %% (goal: within %.0f %%: %s); frame cost "
                "2 x 2 / 1 x 1: times %.3f",
                100 * triangles, 100 * calls, 100 * TILED_TOLERANCE, within ? "met" : "NOT met",
                tiled.level.figures.microseconds / original.level.figures.microseconds);
    if (original.level.figures.instructions > 0) {
        std::printf(", instructions %.3f", tiled.level.figures.instructions / original.level.figures.instructions);
    }
    std::printf("\n");
}

}  // namespace

int main(int argc, char** argv) {
    const bench::TurnOptions options = bench::TurnOptions::parse(argc, argv, "drawn_level_benchmark", 5, 10);
    // Only when unset: the game's music and sounds go nowhere.
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    try {
        bench::TemporaryStore store;
        bench::OffscreenStage stage(SURFACE_WIDTH, SURFACE_HEIGHT);
        Tavrino::GameResources::load();
        // The objects' drawings, the ball's skin and the HUD's perk, as the game's start-up sets them up.
        Tavrino::registerDrawings();
        Tavrino::connectGameEvents();
        Tavrino::registerGoods();
        Tavrino::ZaziSkinHolder::getInstance().restore();
        Tavrino::PerkHolder::getInstance().restore();

        const LevelChoice choice = chooseLevel();
        std::vector<Variant> variants(3);
        variants[0].name = "1x1";
        variants[0].text = choice.text;
        variants[1].name = "2x2";
        variants[1].text = bench::tiledLevelJson(choice.text, 2, 2);
        variants[2].name = "2160p 1x1";
        variants[2].text = choice.text;
        variants[2].surfaceWidth = LARGE_SURFACE_WIDTH;
        variants[2].surfaceHeight = LARGE_SURFACE_HEIGHT;
        for (Variant& variant : variants) {
            variant.objects = countObjects(variant.text);
            if (variant.surfaceHeight != SURFACE_HEIGHT) resizeStage(stage, variant.surfaceWidth, variant.surfaceHeight);
            // The goal is the level as shipped's; the 2 × 2 layout is for the comparison of layouts,
            // the larger screen for the frame's cost there.
            measure(variant, stage, options, &variant == &variants.front() ? RATIO_GOAL : 0);
        }
        printSummary(choice, variants);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "drawn_level_benchmark: %s\n", error.what());
        return 1;
    }
    return 0;
}
