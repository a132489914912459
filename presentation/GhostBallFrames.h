#pragma once

#include <SDL.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/core/Geometry.h"
#include "engine/core/RefPtr.h"

namespace engine {
class Renderer;
class Sprite;
class SpriteFrame;
class Texture;
}  // namespace engine

namespace Tavrino {

/// The pictures of the ghost's skin layers, each turned to the nearest of ANGLES angles and
/// drawn once at the size it shows with the ghost's opacity already in its alpha. A frame then
/// blits each layer unrotated and unscaled, which the software renderer does for a fraction of
/// what a turned, translucent sprite costs it; the ghost still rolls, in steps too small to see.
/// A layer's pictures are dropped when it shows at another size or through another renderer.
/// They share a byte budget; a picture that does not fit is not made, and the layer is then
/// drawn as the sprite draws itself.
class GhostBallFrames {
public:
    /// Steps of a full turn.
    static constexpr int ANGLES = 64;
    /// Every angle of a two-layer ball up to about 180 pixels across: a 1440-line window's.
    static constexpr std::size_t BUDGET_BYTES = 16u << 20;

    /// `opacity` (out of 255) goes into every picture's alpha; the pictures take at most
    /// `budgetBytes`.
    explicit GhostBallFrames(std::uint8_t opacity, std::size_t budgetBytes = BUDGET_BYTES);
    ~GhostBallFrames();
    GhostBallFrames(const GhostBallFrames&) = delete;
    GhostBallFrames& operator=(const GhostBallFrames&) = delete;

    /// Draws layer `layer` of the skin, `sprite`, as the sprite would draw itself under
    /// `transform` (sprite space → device pixels) with `color`, but from its picture at the
    /// nearest angle, made now through the renderer's SDL renderer when there is none yet.
    /// A layer off screen makes nothing. A layer that does not blend normally, or a renderer
    /// without SDL (tests that only count), gets the sprite's own drawing.
    void draw(engine::Renderer& renderer, std::size_t layer, engine::Sprite& sprite,
              const engine::AffineTransform& transform, const engine::Color4B& color);

    /// How many pictures are kept, over all layers, for tests.
    std::size_t size() const;
    /// The bytes their pixels take.
    std::size_t getBytes() const { return bytes_; }

private:
    struct Picture {
        engine::RefPtr<engine::Texture> texture;
        /// The picture's top-left corner from the layer's origin, in whole pixels.
        SDL_Point offset{};
        bool isMade = false;
    };
    struct Layer {
        const engine::SpriteFrame* frame = nullptr;
        /// The layer's transform turned back upright, without its translation: its size and
        /// any mirroring, the same for every angle.
        engine::AffineTransform upright;
        std::array<Picture, ANGLES> pictures;
    };

    /// The picture of the sprite under `turned` (no translation), made through SDL; a null
    /// texture when nothing of it shows or SDL cannot make it.
    Picture make(SDL_Renderer* sdlRenderer, engine::Sprite& sprite, const engine::AffineTransform& turned) const;
    /// The layer as the sprite draws itself, at the ghost's opacity.
    void drawAsItIs(engine::Renderer& renderer, engine::Sprite& sprite, const engine::AffineTransform& transform,
                    const engine::Color4B& color) const;
    /// Drops every picture of the layer.
    void forget(Layer& layer);

    std::uint8_t opacity_;
    std::size_t budgetBytes_;
    std::size_t bytes_ = 0;
    SDL_Renderer* sdlRenderer_ = nullptr;
    std::vector<Layer> layers_;
};

}  // namespace Tavrino
