// What a particle costs next to a sprite: a frame of a 500-particle system, updated and drawn,
// against a frame of 500 plain sprites, drawn, all with the same 32×32 texture on SDL's
// software renderer. Every frame clears, runs the director's frame and presents. The particles
// fade over their lives, as every flame does; a third run draws sprites faded alike, which
// tells the cost of our update and quads from that of SDL blending a faded picture.

#include <SDL.h>

#include <cstdint>
#include <cstdio>
#include <exception>
#include <random>
#include <stdexcept>
#include <string>
#include <utility>

#include "bench/OffscreenStage.h"
#include "bench/TakingTurns.h"
#include "engine/base/Director.h"
#include "engine/core/RefPtr.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Node.h"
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

void drawFrame(SDL_Renderer* sdlRenderer) {
    engine::Director::getInstance().drawFrame(FRAME_SECONDS);
    SDL_RenderPresent(sdlRenderer);
}

engine::ParticleSystem* makeParticles(const Fixture& fixture) {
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
    return system;
}

/// Sprites spread over the window; `faded` gives each an opacity from 128 to 255, as the
/// particles' alphas are spread over their lives.
engine::Node* makeSprites(const Fixture& fixture, bool faded) {
    engine::Node* sprites = engine::Node::create();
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
        sprites->addChild(sprite);
    }
    return sprites;
}

}  // namespace

int main(int argc, char** argv) {
    const bench::TurnOptions options = bench::TurnOptions::parse(argc, argv, "particle_benchmark", 5, 100);
    try {
        Fixture fixture;
        // One scene holds the three; a side shows its own and pauses the particles when they are
        // not its own, so they neither age nor draw while the sprites take their turns.
        engine::Scene* scene = engine::Scene::create();
        engine::ParticleSystem* particles = makeParticles(fixture);
        engine::Node* sprites = makeSprites(fixture, false);
        engine::Node* fadedSprites = makeSprites(fixture, true);
        const std::pair<const char*, engine::Node*> sides[] = {
            {"particles", particles}, {"sprites", sprites}, {"faded_sprites", fadedSprites}};
        for (const auto& side : sides) scene->addChild(side.second);
        engine::Director& director = engine::Director::getInstance();
        director.runWithScene(scene);
        auto show = [&](engine::Node* shown) {
            for (const auto& side : sides) side.second->setVisible(side.second == shown);
            if (shown == particles) {
                particles->resume();
            } else {
                particles->pause();
            }
        };
        show(particles);
        // Three lives of frames: the pool is full and births balance deaths from here on.
        for (int frame = 0; frame < 3 * PARTICLE_LIFE * 60; ++frame) drawFrame(fixture.getSdlRenderer());

        bench::TakingTurns turns("frame", options);
        for (const auto& [name, node] : sides) {
            turns.add(
                name, [&](int frames) {
                    for (int i = 0; i < frames; ++i) drawFrame(fixture.getSdlRenderer());
                },
                [&show, node = node] { show(node); });
        }
        turns.run();
        std::printf("\n%zu particles alive\n", particles->getParticleCount());
        turns.compare("particles against sprites", "particles", "sprites", RATIO_GOAL);
        turns.compare("particles against faded sprites", "particles", "faded_sprites");
        director.reset();
    } catch (const std::exception& error) {
        std::fprintf(stderr, "particle_benchmark: %s\n", error.what());
        return 1;
    }
    return 0;
}
