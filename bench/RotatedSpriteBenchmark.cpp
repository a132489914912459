// How to draw a lone rotated sprite with the software renderer: as two textured triangles
// through SDL_RenderGeometry (what the engine's renderer does for everything), or with
// SDL_RenderCopyExF. The ball in a level is such a sprite: big, rotating every frame.

#include <benchmark/benchmark.h>

#include <cmath>
#include <numbers>

#include "OffscreenStage.h"

namespace {

constexpr int WIDTH = 1920;
constexpr int HEIGHT = 1080;

struct Fixture {
    bench::OffscreenStage stage{WIDTH, HEIGHT};
    SDL_Texture* texture = nullptr;

    explicit Fixture(int size) {
        SDL_Surface* surface = bench::makeDiscSurface(size, SDL_Color{255, 154, 46, 255});
        texture = SDL_CreateTextureFromSurface(stage.getSdlRenderer(), surface);
        SDL_FreeSurface(surface);
        // Both ways of drawing take their blend mode from the texture, so they blend alike.
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    }
    // The destructor body runs before the members are destroyed, so the texture goes while its
    // renderer still exists.
    ~Fixture() { SDL_DestroyTexture(texture); }
};

// Turns the corners by hand about the window's centre. With size 128, vertex 0 is at (896, 476) at
// 0 degrees and at (1024, 476) at 90: clockwise on screen, since y points down.
void drawWithGeometry(SDL_Renderer* renderer, SDL_Texture* texture, float size, float degrees) {
    float radians = degrees * std::numbers::pi_v<float> / 180;
    float c = std::cos(radians) * size / 2, s = std::sin(radians) * size / 2;
    float cx = WIDTH / 2.0f, cy = HEIGHT / 2.0f;
    SDL_Color white{255, 255, 255, 255};
    SDL_Vertex vertices[4] = {
        {{cx - c + s, cy - s - c}, white, {0, 0}},
        {{cx + c + s, cy + s - c}, white, {1, 0}},
        {{cx - c - s, cy - s + c}, white, {0, 1}},
        {{cx + c - s, cy + s + c}, white, {1, 1}},
    };
    // The triangles share the diagonal from vertex 1 to vertex 2.
    const int indices[6] = {0, 1, 2, 2, 1, 3};
    SDL_RenderGeometry(renderer, texture, vertices, 4, indices, 6);
}

void drawWithCopyEx(SDL_Renderer* renderer, SDL_Texture* texture, float size, float degrees) {
    SDL_FRect target{WIDTH / 2.0f - size / 2, HEIGHT / 2.0f - size / 2, size, size};
    // The null centre turns the picture about the middle of `target`, clockwise, which matches the
    // corners of drawWithGeometry.
    SDL_RenderCopyExF(renderer, texture, nullptr, &target, degrees, nullptr, SDL_FLIP_NONE);
}

template <void (*Draw)(SDL_Renderer*, SDL_Texture*, float, float)>
void BM_RotatedSprite(benchmark::State& state) {
    const int size = static_cast<int>(state.range(0));
    // Built ahead of the loop, so making the stage and the texture is not timed.
    Fixture fixture(size);
    SDL_Renderer* renderer = fixture.stage.getSdlRenderer();
    float degrees = 0;
    for (auto _ : state) {
        SDL_RenderClear(renderer);
        // The angle grows before each draw, so the first frame is at 7 degrees and 360 frames pass
        // before a direction repeats.
        Draw(renderer, fixture.texture, static_cast<float>(size), degrees += 7);
        // SDL may queue draw calls until present, so presenting inside the loop makes each
        // iteration pay for its own drawing.
        SDL_RenderPresent(renderer);
    }
}

BENCHMARK(BM_RotatedSprite<drawWithGeometry>)->Name("RotatedSprite/geometry")->Arg(128)->Arg(512)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RotatedSprite<drawWithCopyEx>)->Name("RotatedSprite/copyEx")->Arg(128)->Arg(512)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
