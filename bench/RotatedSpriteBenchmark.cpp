// How to draw a lone rotated sprite with the software renderer: as two textured triangles
// through SDL_RenderGeometry (what the engine's renderer does for everything), or with
// SDL_RenderCopyExF. The ball in a level is such a sprite: big, rotating every frame.

#include <SDL.h>

#include <cmath>
#include <cstdio>
#include <exception>
#include <numbers>
#include <stdexcept>
#include <string>

#include "bench/OffscreenStage.h"
#include "bench/TakingTurns.h"

namespace {

constexpr int WIDTH = 1920;
constexpr int HEIGHT = 1080;
constexpr int SIZES[] = {128, 512};
/// Degrees the sprite turns a frame.
constexpr float TURN = 7;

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

/// Frames that clear, draw the sprite turned a little further each time, and present.
template <void (*Draw)(SDL_Renderer*, SDL_Texture*, float, float)>
auto framesOf(SDL_Renderer* renderer, SDL_Texture* texture, int size) {
    return [=, degrees = 0.0f](int frames) mutable {
        for (int i = 0; i < frames; ++i) {
            SDL_RenderClear(renderer);
            Draw(renderer, texture, static_cast<float>(size), degrees += TURN);
            SDL_RenderPresent(renderer);
        }
    };
}

}  // namespace

int main(int argc, char** argv) {
    const bench::TurnOptions options = bench::TurnOptions::parse(argc, argv, "rotated_sprite_benchmark", 5, 50);
    try {
        bench::OffscreenStage stage(WIDTH, HEIGHT);
        SDL_Renderer* renderer = stage.getSdlRenderer();
        for (int size : SIZES) {
            SDL_Surface* surface = bench::makeDiscSurface(size, SDL_Color{255, 154, 46, 255});
            SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer, surface);
            SDL_FreeSurface(surface);
            if (!texture) throw std::runtime_error(std::string("SDL_CreateTextureFromSurface: ") + SDL_GetError());
            SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
            bench::TakingTurns turns("frame", options);
            turns.add("geometry", framesOf<drawWithGeometry>(renderer, texture, size));
            turns.add("copyEx", framesOf<drawWithCopyEx>(renderer, texture, size));
            turns.run();
            SDL_DestroyTexture(texture);
            turns.compare(std::to_string(size) + " px rotated sprite", "geometry", "copyEx");
        }
    } catch (const std::exception& error) {
        std::fprintf(stderr, "rotated_sprite_benchmark: %s\n", error.what());
        return 1;
    }
    return 0;
}
