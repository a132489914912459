// What the node tree costs on top of SDL: a frame of N sprites drawn through a scene and the
// director, against the very same quads handed to SDL_RenderGeometry from prebuilt arrays.
// Both paths clear, draw and present, so the ratio of their frame times is the price of the
// tree walk, the transforms and the batching.

#include <benchmark/benchmark.h>

#include <SDL.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <exception>
#include <functional>
#include <map>
#include <random>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "bench/OffscreenStage.h"
#include "engine/base/Director.h"
#include "engine/core/RefPtr.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/Texture.h"

namespace {

constexpr int SURFACE_WIDTH = 1920;
constexpr int SURFACE_HEIGHT = 1080;
constexpr int SPRITE_SIZE = 32;
/// Sprites come in runs of one texture, so the batch must switch texture every run.
constexpr int RUN_LENGTH = 100;
constexpr float FRAME_SECONDS = 1.0f / 60;
constexpr double RATIO_GOAL = 1.3;
constexpr int GOAL_COUNT = 10000;
const std::vector<int> SPRITE_COUNTS = {1000, 10000};

/// Where a sprite sits: its centre in design units, which are pixels here (y up).
struct Placement {
    float x;
    float y;
    int texture;
};

/// The same pseudo-random spread for both paths, over the whole screen with every sprite wholly
/// on it. Whole-pixel centres keep both paths' corner arithmetic exact, so they draw the very
/// same pixels.
std::vector<Placement> layOut(int count) {
    std::minstd_rand random(20261222);
    std::uniform_int_distribution<int> across(SPRITE_SIZE / 2, SURFACE_WIDTH - SPRITE_SIZE / 2);
    std::uniform_int_distribution<int> up(SPRITE_SIZE / 2, SURFACE_HEIGHT - SPRITE_SIZE / 2);
    std::vector<Placement> placements;
    placements.reserve(count);
    for (int i = 0; i < count; ++i) {
        float x = static_cast<float>(across(random));
        placements.push_back({x, static_cast<float>(up(random)), (i / RUN_LENGTH) % 2});
    }
    return placements;
}

/// The window, the renderer and the two textures every benchmark draws with.
class Fixture {
public:
    Fixture() : stage_(SURFACE_WIDTH, SURFACE_HEIGHT) {
        textures_[0] = makeTexture(SDL_Color{255, 170, 60, 255});
        textures_[1] = makeTexture(SDL_Color{70, 160, 255, 255});
    }
    SDL_Renderer* getSdlRenderer() const { return stage_.getSdlRenderer(); }
    engine::Renderer& getRenderer() const { return stage_.getRenderer(); }
    engine::Texture* getTexture(int index) const { return textures_[index].get(); }

private:
    static engine::RefPtr<engine::Texture> makeTexture(SDL_Color color) {
        SDL_Surface* surface = bench::makeDiscSurface(SPRITE_SIZE, color);
        engine::RefPtr<engine::Texture> texture = engine::Texture::createFromSurface(surface);
        SDL_FreeSurface(surface);
        if (!texture) throw std::runtime_error(std::string("Texture::createFromSurface: ") + SDL_GetError());
        // The direct path sets no state per frame, so the texture carries its blend mode from the start.
        SDL_SetTextureBlendMode(texture->getSdlTexture(), SDL_BLENDMODE_BLEND);
        return texture;
    }

    // Declared first, destroyed last: the textures belong to its SDL renderer.
    bench::OffscreenStage stage_;
    engine::RefPtr<engine::Texture> textures_[2];
};

engine::Scene* buildScene(const Fixture& fixture, const std::vector<Placement>& placements) {
    engine::Scene* scene = engine::Scene::create();
    for (const Placement& placement : placements) {
        engine::Sprite* sprite = engine::Sprite::createWithTexture(fixture.getTexture(placement.texture));
        sprite->setPosition(placement.x, placement.y);
        scene->addChild(sprite);
    }
    return scene;
}

/// The quads as the tree would submit them, already in device pixels, one batch per run.
struct DirectFrame {
    struct Batch {
        SDL_Texture* texture;
        int firstVertex;
        int quadCount;
    };
    std::vector<SDL_Vertex> vertices;
    /// Indices for the longest run; every batch reads the front of it.
    std::vector<int> indices;
    std::vector<Batch> batches;
};

DirectFrame buildDirectFrame(const Fixture& fixture, const std::vector<Placement>& placements) {
    DirectFrame frame;
    const float half = SPRITE_SIZE / 2.0f;
    const SDL_Color white{255, 255, 255, 255};
    int longestRun = 0;
    for (const Placement& placement : placements) {
        SDL_Texture* texture = fixture.getTexture(placement.texture)->getSdlTexture();
        if (frame.batches.empty() || frame.batches.back().texture != texture) {
            frame.batches.push_back({texture, static_cast<int>(frame.vertices.size()), 0});
        }
        longestRun = std::max(longestRun, ++frame.batches.back().quadCount);
        // Bottom-left, bottom-right, top-left, top-right of the image, y flipped to device pixels.
        float left = placement.x - half, right = placement.x + half;
        float bottom = SURFACE_HEIGHT - (placement.y - half), top = SURFACE_HEIGHT - (placement.y + half);
        frame.vertices.push_back({{left, bottom}, white, {0, 1}});
        frame.vertices.push_back({{right, bottom}, white, {1, 1}});
        frame.vertices.push_back({{left, top}, white, {0, 0}});
        frame.vertices.push_back({{right, top}, white, {1, 0}});
    }
    for (int quad = 0; quad < longestRun; ++quad) {
        for (int corner : {0, 1, 2, 2, 1, 3}) frame.indices.push_back(quad * 4 + corner);
    }
    return frame;
}

// Kept out of line so that callgrind can count each path's instructions per frame.
[[gnu::noinline]] void drawTreeFrame(SDL_Renderer* sdlRenderer) {
    engine::Director::getInstance().drawFrame(FRAME_SECONDS);
    SDL_RenderPresent(sdlRenderer);
}

[[gnu::noinline]] void drawDirectFrame(SDL_Renderer* sdlRenderer, const DirectFrame& frame) {
    SDL_SetRenderDrawColor(sdlRenderer, 0, 0, 0, 255);
    SDL_RenderClear(sdlRenderer);
    for (const DirectFrame::Batch& batch : frame.batches) {
        SDL_RenderGeometry(sdlRenderer, batch.texture, frame.vertices.data() + batch.firstVertex, batch.quadCount * 4,
                           frame.indices.data(), batch.quadCount * 6);
    }
    SDL_RenderPresent(sdlRenderer);
}

void benchmarkTree(benchmark::State& state, const Fixture& fixture) {
    engine::Director& director = engine::Director::getInstance();
    director.runWithScene(buildScene(fixture, layOut(static_cast<int>(state.range(0)))));
    // The first frame sorts the children and grows the batch buffers; no later frame does.
    drawTreeFrame(fixture.getSdlRenderer());
    for (auto _ : state) drawTreeFrame(fixture.getSdlRenderer());
    const engine::FrameStats& stats = fixture.getRenderer().getFrameStats();
    state.counters["draw_calls"] = static_cast<double>(stats.drawCalls);
    state.counters["triangles"] = static_cast<double>(stats.triangles);
    director.reset();
}

void benchmarkDirect(benchmark::State& state, const Fixture& fixture) {
    DirectFrame frame = buildDirectFrame(fixture, layOut(static_cast<int>(state.range(0))));
    drawDirectFrame(fixture.getSdlRenderer(), frame);
    for (auto _ : state) drawDirectFrame(fixture.getSdlRenderer(), frame);
    state.counters["draw_calls"] = static_cast<double>(frame.batches.size());
    state.counters["triangles"] = static_cast<double>(frame.vertices.size() / 2);
}

/// Prints as usual and keeps, per benchmark, the figures the summary needs: the median when
/// repetitions were asked for, else the one run.
class CollectingReporter : public benchmark::ConsoleReporter {
public:
    // A reporter of our own does not see --benchmark_color; colour only for a terminal, so logs stay plain.
    CollectingReporter() : ConsoleReporter(isatty(STDOUT_FILENO) ? OO_Defaults : OO_Tabular) {}

    struct Figures {
        double realTime = 0;  ///< per frame, in milliseconds
        double drawCalls = 0;
    };

    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            if (run.error_occurred) continue;
            // The median comes after the repetitions it sums up, so it has the last word.
            if (run.run_type == Run::RT_Aggregate && run.aggregate_name != "median") continue;
            std::string key = run.run_name.function_name + "/" + run.run_name.args;
            auto drawCalls = run.counters.find("draw_calls");
            figures_[key] = {run.GetAdjustedRealTime(), drawCalls == run.counters.end() ? 0 : drawCalls->second.value};
        }
    }

    const Figures* find(const std::string& key) const {
        auto found = figures_.find(key);
        return found == figures_.end() ? nullptr : &found->second;
    }

private:
    std::map<std::string, Figures> figures_;
};

/// How many pixels differ between one frame of each path: zero means both drew the same picture,
/// so the timings compare equal work.
long countDifferingPixels(const Fixture& fixture, int count) {
    // The software renderer draws straight into the window surface, which present leaves as it is.
    auto readFrame = [&] {
        std::vector<Uint32> pixels(static_cast<std::size_t>(SURFACE_WIDTH) * SURFACE_HEIGHT);
        SDL_RenderReadPixels(fixture.getSdlRenderer(), nullptr, SDL_PIXELFORMAT_ARGB8888, pixels.data(),
                             SURFACE_WIDTH * 4);
        return pixels;
    };
    std::vector<Placement> placements = layOut(count);
    engine::Director& director = engine::Director::getInstance();
    director.runWithScene(buildScene(fixture, placements));
    drawTreeFrame(fixture.getSdlRenderer());
    std::vector<Uint32> tree = readFrame();
    director.reset();

    DirectFrame frame = buildDirectFrame(fixture, placements);
    drawDirectFrame(fixture.getSdlRenderer(), frame);
    std::vector<Uint32> direct = readFrame();
    long differing = 0;
    for (std::size_t i = 0; i < tree.size(); ++i) differing += tree[i] != direct[i];
    return differing;
}

void printSummary(const Fixture& fixture, const CollectingReporter& reporter) {
    std::printf("\n%8s  %14s  %14s  %11s  %17s  %17s  %s\n", "sprites", "tree ms/frame", "direct ms/frame", "tree/direct",
                "tree draw calls", "direct draw calls", "pixels differing");
    for (int count : SPRITE_COUNTS) {
        const auto* tree = reporter.find("tree/" + std::to_string(count));
        const auto* direct = reporter.find("direct/" + std::to_string(count));
        if (!tree || !direct) continue;
        double ratio = tree->realTime / direct->realTime;
        std::printf("%8d  %14.3f  %14.3f  %11.3f  %17.0f  %17.0f  %ld\n", count, tree->realTime, direct->realTime, ratio,
                    tree->drawCalls, direct->drawCalls, countDifferingPixels(fixture, count));
        if (count == GOAL_COUNT) {
            std::printf("goal at %d sprites: tree/direct <= %.1f: %s\n", GOAL_COUNT, RATIO_GOAL,
                        ratio <= RATIO_GOAL ? "met" : "NOT met");
        }
    }
}

}  // namespace

int main(int argc, char** argv) {
    try {
        Fixture fixture;
        // Interleaved, so that a slow spell of a noisy machine hits both paths of one count alike.
        for (int count : SPRITE_COUNTS) {
            for (auto [name, function] : {std::pair{"tree", &benchmarkTree}, std::pair{"direct", &benchmarkDirect}}) {
                benchmark::RegisterBenchmark(name, function, std::cref(fixture))
                    ->Arg(count)
                    ->Unit(benchmark::kMillisecond)
                    ->UseRealTime();
            }
        }
        benchmark::Initialize(&argc, argv);
        if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
        CollectingReporter reporter;
        benchmark::RunSpecifiedBenchmarks(&reporter);
        printSummary(fixture, reporter);
        benchmark::Shutdown();
    } catch (const std::exception& error) {
        std::fprintf(stderr, "sprite_batch_benchmark: %s\n", error.what());
        return 1;
    }
    return 0;
}
