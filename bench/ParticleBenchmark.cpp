// What a particle costs next to a sprite: a frame of a 500-particle system, updated and drawn,
// against a frame of 500 plain sprites, drawn, all with the same 32×32 texture on SDL's
// software renderer. Every frame clears, runs the director's frame and presents. The particles
// fade over their lives, as every flame does; a third run draws sprites faded alike, which
// tells the cost of our update and quads from that of SDL blending a faded picture.

#include <benchmark/benchmark.h>

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <exception>
#include <map>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

#include "bench/OffscreenStage.h"
#include "engine/base/Director.h"
#include "engine/core/RefPtr.h"
#include "engine/render/Renderer.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/Texture.h"

namespace {

constexpr int SURFACE_WIDTH = 960;
constexpr int SURFACE_HEIGHT = 540;
constexpr int COUNT = 500;
constexpr int TEXTURE_SIZE = 32;
constexpr float FRAME_SECONDS = 1.0f / 60;
/// Two seconds of life at the default rate (total / life) keep the pool about full.
constexpr float PARTICLE_LIFE = 2;
constexpr double RATIO_GOAL = 2.0;

/// The window, the renderer and the texture both benchmarks draw with.
class Fixture {
public:
    Fixture() : stage_(SURFACE_WIDTH, SURFACE_HEIGHT) {
        SDL_Surface* surface = bench::makeDiscSurface(TEXTURE_SIZE, SDL_Color{255, 170, 60, 255});
        texture_ = engine::Texture::createFromSurface(surface);
        SDL_FreeSurface(surface);
        if (!texture_) throw std::runtime_error(std::string("Texture::createFromSurface: ") + SDL_GetError());
    }
    SDL_Renderer* getSdlRenderer() const { return stage_.getSdlRenderer(); }
    const engine::FrameStats& getFrameStats() const { return stage_.getRenderer().getFrameStats(); }
    engine::Texture* getTexture() const { return texture_.get(); }

private:
    // Declared first, destroyed last: the texture belongs to its SDL renderer.
    bench::OffscreenStage stage_;
    engine::RefPtr<engine::Texture> texture_;
};

/// One call of a benchmark function: its frames and their mean real time.
struct Timing {
    benchmark::IterationCount frames;
    double millisecondsPerFrame;
};

/// Per benchmark, every call of its function.
std::map<std::string, std::vector<Timing>> timings;

[[gnu::noinline]] void drawFrame(SDL_Renderer* sdlRenderer) {
    engine::Director::getInstance().drawFrame(FRAME_SECONDS);
    SDL_RenderPresent(sdlRenderer);
}

/// Runs the frames of one benchmark and keeps their mean time.
void timeFrames(benchmark::State& state, const Fixture& fixture, const char* name) {
    auto start = std::chrono::steady_clock::now();
    for (auto _ : state) drawFrame(fixture.getSdlRenderer());
    std::chrono::duration<double, std::milli> spent = std::chrono::steady_clock::now() - start;
    if (state.iterations() > 0) {
        timings[name].push_back({state.iterations(), spent.count() / static_cast<double>(state.iterations())});
    }
    state.counters["draw_calls"] = static_cast<double>(fixture.getFrameStats().drawCalls);
    state.counters["triangles"] = static_cast<double>(fixture.getFrameStats().triangles);
}

void benchmarkParticles(benchmark::State& state, const Fixture& fixture) {
    engine::Scene* scene = engine::Scene::create();
    engine::ParticleSystem* system = engine::ParticleSystem::createWithTotalParticles(COUNT);
    system->setTexture(fixture.getTexture());
    system->setLife(PARTICLE_LIFE);
    system->setAngle(0, 180);
    system->setSpeed(30, 15);
    system->setGravity(engine::Vec2(0, -10));
    system->setStartSize(TEXTURE_SIZE);
    system->setStartColor({1, 1, 1, 1});
    system->setEndColor({1, 1, 1, 0.5f});
    system->setPositionVariance(engine::Vec2(SURFACE_WIDTH / 2.0f - TEXTURE_SIZE, SURFACE_HEIGHT / 2.0f - TEXTURE_SIZE));
    system->setPosition(SURFACE_WIDTH / 2.0f, SURFACE_HEIGHT / 2.0f);
    scene->addChild(system);
    engine::Director& director = engine::Director::getInstance();
    director.runWithScene(scene);
    // Three lives of frames: the pool is full and births balance deaths from here on.
    for (int frame = 0; frame < 3 * PARTICLE_LIFE * 60; ++frame) drawFrame(fixture.getSdlRenderer());
    timeFrames(state, fixture, "particles");
    state.counters["particles"] = static_cast<double>(system->getParticleCount());
    director.reset();
}

/// Sprites spread over the window; `faded` gives each an opacity from 128 to 255, as the
/// particles' alphas are spread over their lives.
void benchmarkSprites(benchmark::State& state, const Fixture& fixture, bool faded) {
    engine::Scene* scene = engine::Scene::create();
    std::minstd_rand random(20270101);
    std::uniform_int_distribution<int> across(TEXTURE_SIZE, SURFACE_WIDTH - TEXTURE_SIZE);
    std::uniform_int_distribution<int> up(TEXTURE_SIZE, SURFACE_HEIGHT - TEXTURE_SIZE);
    std::uniform_int_distribution<int> opacity(128, 255);
    for (int i = 0; i < COUNT; ++i) {
        engine::Sprite* sprite = engine::Sprite::createWithTexture(fixture.getTexture());
        float x = static_cast<float>(across(random));
        sprite->setPosition(x, static_cast<float>(up(random)));
        int alpha = opacity(random);
        if (faded) sprite->setOpacity(static_cast<std::uint8_t>(alpha));
        scene->addChild(sprite);
    }
    engine::Director& director = engine::Director::getInstance();
    director.runWithScene(scene);
    drawFrame(fixture.getSdlRenderer());
    timeFrames(state, fixture, faded ? "faded_sprites" : "sprites");
    director.reset();
}

/// The median time of the measured runs. Google Benchmark first calls each function with
/// fewer frames to size its loop; the measured runs (every repetition) have the most frames.
double measuredTime(const std::vector<Timing>& calls) {
    benchmark::IterationCount most = 0;
    for (const Timing& call : calls) most = std::max(most, call.frames);
    std::vector<double> times;
    for (const Timing& call : calls) {
        if (call.frames == most) times.push_back(call.millisecondsPerFrame);
    }
    std::sort(times.begin(), times.end());
    return times.empty() ? 0 : times[times.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
    try {
        Fixture fixture;
        benchmark::RegisterBenchmark("particles", benchmarkParticles, std::cref(fixture))
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime();
        for (bool faded : {false, true}) {
            benchmark::RegisterBenchmark(faded ? "faded_sprites" : "sprites", benchmarkSprites, std::cref(fixture), faded)
                ->Unit(benchmark::kMillisecond)
                ->UseRealTime();
        }
        benchmark::Initialize(&argc, argv);
        if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
        benchmark::RunSpecifiedBenchmarks();
        benchmark::Shutdown();

        double particles = measuredTime(timings["particles"]);
        double sprites = measuredTime(timings["sprites"]);
        double fadedSprites = measuredTime(timings["faded_sprites"]);
        if (particles > 0 && sprites > 0 && fadedSprites > 0) {
            double ratio = particles / sprites;
            std::printf("\nms/frame: %d particles %.3f, %d sprites %.3f, %d faded sprites %.3f\n", COUNT, particles, COUNT,
                        sprites, COUNT, fadedSprites);
            std::printf("particles/sprites %.2f (goal <= %.1f: %s), particles/faded sprites %.2f\n", ratio, RATIO_GOAL,
                        ratio <= RATIO_GOAL ? "met" : "NOT met", particles / fadedSprites);
        }
    } catch (const std::exception& error) {
        std::fprintf(stderr, "particle_benchmark: %s\n", error.what());
        return 1;
    }
    return 0;
}
