// What the node tree costs on top of SDL: a frame of N sprites drawn through a scene and the
// director, against the very same quads handed to SDL_RenderGeometry from prebuilt arrays.
// Both paths clear, draw and present, so the ratio of their frames' instructions is the price
// of the tree walk, the transforms and the batching.

#include <SDL.h>

#include <algorithm>
#include <cstdio>
#include <exception>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

#include "bench/OffscreenStage.h"
#include "bench/TakingTurns.h"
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

void drawTreeFrame(SDL_Renderer* sdlRenderer) {
    engine::Director::getInstance().drawFrame(FRAME_SECONDS);
    SDL_RenderPresent(sdlRenderer);
}

void drawDirectFrame(SDL_Renderer* sdlRenderer, const DirectFrame& frame) {
    SDL_SetRenderDrawColor(sdlRenderer, 0, 0, 0, 255);
    SDL_RenderClear(sdlRenderer);
    for (const DirectFrame::Batch& batch : frame.batches) {
        SDL_RenderGeometry(sdlRenderer, batch.texture, frame.vertices.data() + batch.firstVertex, batch.quadCount * 4,
                           frame.indices.data(), batch.quadCount * 6);
    }
    SDL_RenderPresent(sdlRenderer);
}

std::vector<Uint32> readFrame(const Fixture& fixture) {
    // The software renderer draws straight into the window surface, which present leaves as it is.
    std::vector<Uint32> pixels(static_cast<std::size_t>(SURFACE_WIDTH) * SURFACE_HEIGHT);
    SDL_RenderReadPixels(fixture.getSdlRenderer(), nullptr, SDL_PIXELFORMAT_ARGB8888, pixels.data(), SURFACE_WIDTH * 4);
    return pixels;
}

/// Both paths for one count of sprites, in turns; then their draw calls and how many pixels
/// differ between one frame of each (zero: both drew the same picture, so the figures compare
/// equal work).
void compare(const Fixture& fixture, int count, const bench::TurnOptions& options) {
    const std::vector<Placement> placements = layOut(count);
    engine::Director& director = engine::Director::getInstance();
    director.runWithScene(buildScene(fixture, placements));
    const DirectFrame frame = buildDirectFrame(fixture, placements);
    // The first frame sorts the children and grows the batch buffers; no later frame does.
    drawTreeFrame(fixture.getSdlRenderer());
    const std::vector<Uint32> tree = readFrame(fixture);
    const std::size_t treeDrawCalls = fixture.getRenderer().getFrameStats().drawCalls;
    drawDirectFrame(fixture.getSdlRenderer(), frame);
    const std::vector<Uint32> direct = readFrame(fixture);
    long differing = 0;
    for (std::size_t i = 0; i < tree.size(); ++i) differing += tree[i] != direct[i];

    bench::TakingTurns turns("frame", options);
    turns.add("tree", [&](int frames) {
        for (int i = 0; i < frames; ++i) drawTreeFrame(fixture.getSdlRenderer());
    });
    turns.add("direct", [&](int frames) {
        for (int i = 0; i < frames; ++i) drawDirectFrame(fixture.getSdlRenderer(), frame);
    });
    turns.run();
    director.reset();
    std::printf("\n%d sprites: draw calls per frame tree %zu, direct %zu; pixels differing %ld\n", count, treeDrawCalls,
                frame.batches.size(), differing);
    turns.compare(std::to_string(count) + " sprites", "tree", "direct", count == GOAL_COUNT ? RATIO_GOAL : 0);
}

}  // namespace

int main(int argc, char** argv) {
    const bench::TurnOptions options = bench::TurnOptions::parse(argc, argv, "sprite_batch_benchmark", 5, 20);
    try {
        Fixture fixture;
        for (int count : SPRITE_COUNTS) compare(fixture, count, options);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "sprite_batch_benchmark: %s\n", error.what());
        return 1;
    }
    return 0;
}
