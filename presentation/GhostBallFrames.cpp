/*
 * Draws a rolling sprite from pictures prepared in advance. draw splits the sprite's transform
 * into an angle and an upright shape, picks the picture of the nearest angle, has make produce it
 * if it is not there yet, and blits it at a whole-pixel place. make renders the sprite to an
 * offscreen target, reads the pixels back, puts the opacity in, crops them and uploads the rest as
 * a texture. All layers share bytes_, so whatever adds or drops a picture must keep that total
 * right.
 */
#include "presentation/GhostBallFrames.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/render/Renderer.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/Texture.h"

namespace Tavrino {

using engine::AffineTransform;

namespace {

// 64 steps make each 5.625 degrees, so a picture is at most about 2.8 degrees off the true angle.
constexpr float STEP = 2 * std::numbers::pi_v<float> / GhostBallFrames::ANGLES;
/// How far two uprights may differ and still show the same picture: well under a pixel's
/// worth for any ball on screen.
constexpr float SAME_SHAPE = 1e-3f;

/// A turn by `radians` in device space.
AffineTransform turn(float radians) {
    // The x axis goes to (cosine, sine), which is why draw can read an angle back with atan2(b,
    // a).
    const float cosine = std::cos(radians), sine = std::sin(radians);
    return {cosine, sine, -sine, cosine, 0, 0};
}

AffineTransform withoutTranslation(AffineTransform transform) {
    transform.tx = 0;
    transform.ty = 0;
    return transform;
}

bool sameShape(const AffineTransform& one, const AffineTransform& other) {
    // The tolerance grows with the largest entry but never falls below that of size 1: entries up
    // to 4 may differ by 0.004, entries under 1 by 0.001.
    const float size = std::max({std::abs(one.a), std::abs(one.b), std::abs(one.c), std::abs(one.d), 1.0f});
    return std::abs(one.a - other.a) <= SAME_SHAPE * size && std::abs(one.b - other.b) <= SAME_SHAPE * size &&
           std::abs(one.c - other.c) <= SAME_SHAPE * size && std::abs(one.d - other.d) <= SAME_SHAPE * size;
}

/// The smallest rectangle outside which every pixel is wholly transparent; empty when all are.
SDL_Rect visiblePart(const std::vector<Uint32>& pixels, int width, int height) {
    // right and bottom are exclusive. The start values are inverted, so with no visible pixel
    // right stays at 0 and the empty rectangle is returned; one visible pixel at (3, 5) gives {3,
    // 5, 1, 1}.
    int left = width, right = 0, top = height, bottom = 0;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            if (!(pixels[static_cast<std::size_t>(y) * width + x] >> 24)) continue;
            left = std::min(left, x);
            right = std::max(right, x + 1);
            top = std::min(top, y);
            bottom = std::max(bottom, y + 1);
        }
    }
    return right > left ? SDL_Rect{left, top, right - left, bottom - top} : SDL_Rect{0, 0, 0, 0};
}

/// Pixels blended onto a transparent canvas hold their colour times their alpha: back to plain
/// colour, so the picture blends as the sprite did, then with the ghost's opacity in the alpha.
void unveil(std::vector<Uint32>& pixels, std::uint8_t opacity) {
    for (Uint32& pixel : pixels) {
        const Uint32 alpha = pixel >> 24;
        // A wholly transparent pixel has no colour to recover, and dividing by its alpha would be
        // a division by zero.
        if (!alpha) {
            pixel = 0;
            continue;
        }
        // Rounds to nearest and caps at 255, so that a channel cannot spill into its neighbour.
        // Red 64 stored at alpha 128 comes back as (64 * 255 + 64) / 128 = 128; with opacity 110
        // that alpha then becomes (128 * 110 + 127) / 255 = 55.
        auto plain = [&](int shift) { return std::min<Uint32>(255, (((pixel >> shift) & 0xff) * 255 + alpha / 2) / alpha); };
        pixel = ((alpha * opacity + 127) / 255) << 24 | plain(16) << 16 | plain(8) << 8 | plain(0);
    }
}

// Four bytes a pixel, and 0 for no texture, so forget can pass pictures that were never made or
// came out empty.
std::size_t bytesOf(const engine::Texture* texture) {
    return texture ? static_cast<std::size_t>(texture->getPixelWidth()) * texture->getPixelHeight() * 4 : 0;
}

}  // namespace

GhostBallFrames::GhostBallFrames(std::uint8_t opacity, std::size_t budgetBytes)
    : opacity_(opacity), budgetBytes_(budgetBytes) {}

GhostBallFrames::~GhostBallFrames() = default;

void GhostBallFrames::forget(Layer& layer) {
    for (Picture& picture : layer.pictures) {
        // The size has to be read while the picture still holds its texture; the reset after it
        // also clears isMade, so the next draw at that angle makes the picture anew.
        bytes_ -= bytesOf(picture.texture.get());
        picture = Picture{};
    }
}

void GhostBallFrames::drawAsItIs(engine::Renderer& renderer, engine::Sprite& sprite, const AffineTransform& transform,
                                 const engine::Color4B& color) const {
    // The pictures carry opacity_ in their pixels, but here it has to come through the colour for
    // both ways to look alike: alpha 200 at opacity 110 gives 86.
    sprite.draw(renderer, transform,
                engine::Color4B(color.r, color.g, color.b, static_cast<std::uint8_t>(color.a * opacity_ / 255)));
}

std::size_t GhostBallFrames::size() const {
    std::size_t count = 0;
    for (const Layer& layer : layers_) {
        // Counts pictures by isMade, so one that came out without a texture counts here while
        // adding nothing to bytes_.
        count += static_cast<std::size_t>(
            std::count_if(layer.pictures.begin(), layer.pictures.end(), [](const Picture& picture) { return picture.isMade; }));
    }
    return count;
}

void GhostBallFrames::draw(engine::Renderer& renderer, std::size_t layerIndex, engine::Sprite& sprite,
                           const AffineTransform& transform, const engine::Color4B& color) {
    SDL_Renderer* sdlRenderer = renderer.getSdlRenderer();
    if (!sdlRenderer || sprite.isMissing() || sprite.getBlendMode() != engine::BlendMode::NORMAL) {
        drawAsItIs(renderer, sprite, transform, color);
        return;
    }
    if (sdlRenderer != sdlRenderer_) {
        // SDL textures belong to the renderer that made them, so none can be kept for another.
        // forget runs before clear because clear alone would leave their bytes counted in bytes_.
        for (Layer& layer : layers_) forget(layer);
        layers_.clear();
        sdlRenderer_ = sdlRenderer;
    }
    if (layers_.size() <= layerIndex) layers_.resize(layerIndex + 1);
    // Taken after the resize, which may move the layers and would leave an earlier reference
    // dangling.
    Layer& layer = layers_[layerIndex];

    const float angle = std::atan2(transform.b, transform.a);
    // Turning back by the angle of the sprite's x axis leaves just scale, skew and mirroring,
    // which stay the same while the ball rolls.
    const AffineTransform upright = turn(-angle) * withoutTranslation(transform);
    // The comparison is with the shape stored at the last reset, not with the last frame's, so a
    // slow drift in size still adds up until it drops the pictures. The colour is not compared,
    // since it is applied at the blit.
    if (layer.frame != sprite.getSpriteFrame() || !sameShape(layer.upright, upright)) {
        forget(layer);
        layer.frame = sprite.getSpriteFrame();
        layer.upright = upright;
    }
    const int step = static_cast<int>(std::lround(angle / STEP));
    // atan2 gives steps from -32 to 32, and % keeps the sign in C++, hence the second wrap: step
    // -1 becomes 63, and -32 and 32 both become 32.
    const int index = ((step % ANGLES) + ANGLES) % ANGLES;
    // Built from the stored shape rather than this frame's, so the pictures of a layer all share
    // one size.
    const AffineTransform turned = turn(static_cast<float>(index) * STEP) * layer.upright;

    // The layer's origin on a whole pixel, as its picture was drawn.
    const float originX = std::round(transform.tx), originY = std::round(transform.ty);
    const engine::Size& size = sprite.getContentSize();
    const engine::Rect bounds = turned.apply(engine::Rect(0, 0, size.width, size.height));
    const SDL_Rect area = renderer.getVisibleArea();
    if (originX + bounds.getMaxX() <= area.x || originY + bounds.getMaxY() <= area.y ||
        originX + bounds.getMinX() >= area.x + area.w || originY + bounds.getMinY() >= area.y + area.h) {
        return;
    }

    Picture& picture = layer.pictures[index];
    if (!picture.isMade) {
        // The picture takes at most its bounds with their margin.
        const auto most = static_cast<std::size_t>((bounds.size.width + 3) * (bounds.size.height + 3)) * 4;
        // Checked before anything is rendered: bounds of 100 by 100 ask for 103 * 103 * 4 = 42436
        // bytes. A refused picture keeps isMade false, so later draws try again and succeed once
        // forget has freed enough.
        if (bytes_ + most > budgetBytes_) {
            drawAsItIs(renderer, sprite, transform, color);
            return;
        }
        picture = make(sdlRenderer, sprite, turned);
        // Charges the cropped texture's real size, which can be well below the estimate.
        bytes_ += bytesOf(picture.texture.get());
    }
    // A made picture without a texture draws nothing, and is not tried again until forget resets
    // it.
    if (!picture.texture) return;
    const float left = originX + static_cast<float>(picture.offset.x), top = originY + static_cast<float>(picture.offset.y);
    const float right = left + static_cast<float>(picture.texture->getPixelWidth());
    const float bottom = top + static_cast<float>(picture.texture->getPixelHeight());
    const SDL_FPoint corners[4] = {{left, bottom}, {right, bottom}, {left, top}, {right, top}};
    // In the same order as the corners: bottom left, bottom right, top left, top right, with v
    // running down like the device's y.
    const SDL_FPoint texCoords[4] = {{0, 1}, {1, 1}, {0, 0}, {1, 0}};
    renderer.drawQuad(picture.texture.get(), engine::BlendMode::NORMAL, corners, texCoords,
                      SDL_Color{color.r, color.g, color.b, color.a});
}

GhostBallFrames::Picture GhostBallFrames::make(SDL_Renderer* sdlRenderer, engine::Sprite& sprite,
                                               const AffineTransform& turned) const {
    Picture picture;
    // Set before the first early return, so that an empty result also counts as made and is not
    // rendered again each frame.
    picture.isMade = true;
    const engine::Size& size = sprite.getContentSize();
    const engine::Rect bounds = turned.apply(engine::Rect(0, 0, size.width, size.height));
    // A pixel of margin all round for the edge texels' filtering.
    const int left = static_cast<int>(std::floor(bounds.getMinX())) - 1;
    const int top = static_cast<int>(std::floor(bounds.getMinY())) - 1;
    // Bounds from -10.3 to 10.3 give left -12, a right edge of 12 and so a width of 24.
    const int width = static_cast<int>(std::ceil(bounds.getMaxX())) + 1 - left;
    const int height = static_cast<int>(std::ceil(bounds.getMaxY())) + 1 - top;
    if (width <= 0 || height <= 0) return picture;

    SDL_Texture* canvas = SDL_CreateTexture(sdlRenderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, width, height);
    if (!canvas) return picture;
    std::vector<Uint32> pixels(static_cast<std::size_t>(width) * height);
    // Making a picture happens in the middle of a frame, so the current target is remembered and
    // put back below, whether or not the switch worked.
    SDL_Texture* target = SDL_GetRenderTarget(sdlRenderer);
    bool drawn = false;
    if (SDL_SetRenderTarget(sdlRenderer, canvas) == 0) {
        SDL_SetTextureBlendMode(canvas, SDL_BLENDMODE_BLEND);
        engine::Renderer painter(sdlRenderer);
        painter.setOutputSize(width, height);
        painter.beginFrame(engine::Color4B(0, 0, 0, 0));
        AffineTransform placed = turned;
        // Moves the padded bounds' corner to the canvas's (0, 0): with left -12 the sprite's
        // origin sits at x 12.
        placed.tx = static_cast<float>(-left);
        placed.ty = static_cast<float>(-top);
        // Plain white at full alpha, as the tint and the remaining opacity are applied when the
        // picture is blitted.
        sprite.draw(painter, placed, engine::Color4B(255, 255, 255, 255));
        painter.endFrame();
        // SDL reads from the current target, so this must come before the old target is restored.
        drawn = SDL_RenderReadPixels(sdlRenderer, nullptr, SDL_PIXELFORMAT_ARGB8888, pixels.data(), width * 4) == 0;
    }
    SDL_SetRenderTarget(sdlRenderer, target);
    SDL_DestroyTexture(canvas);
    if (!drawn) return picture;

    // Goes before the crop, because the opacity can round a faint pixel to nothing: alpha 1 at
    // opacity 110 becomes 0.
    unveil(pixels, opacity_);
    const SDL_Rect kept = visiblePart(pixels, width, height);
    if (kept.w == 0) return picture;
    // In the window's own order, so that SDL blends it with its fast blitter.
    const Uint32 format = engine::Texture::pixelFormatFor(sdlRenderer);
    std::vector<Uint32> converted(static_cast<std::size_t>(kept.w) * kept.h);
    // Points at the first kept pixel; the conversion still steps by the full canvas width to reach
    // the next row.
    const Uint32* first = pixels.data() + static_cast<std::size_t>(kept.y) * width + kept.x;
    SDL_Texture* texture = SDL_CreateTexture(sdlRenderer, format, SDL_TEXTUREACCESS_STATIC, kept.w, kept.h);
    if (!texture) return picture;
    if (SDL_ConvertPixels(kept.w, kept.h, SDL_PIXELFORMAT_ARGB8888, first, width * 4, format, converted.data(), kept.w * 4) != 0 ||
        SDL_UpdateTexture(texture, nullptr, converted.data(), kept.w * 4) != 0) {
        // No engine::Texture wraps it yet, so it has to be destroyed here.
        SDL_DestroyTexture(texture);
        return picture;
    }
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    picture.texture = engine::Texture::create(texture, kept.w, kept.h);
    // Adds the crop to the canvas corner: left -12 with two empty columns cut off gives an offset
    // of -10 from the layer's origin.
    picture.offset = {left + kept.x, top + kept.y};
    return picture;
}

}  // namespace Tavrino
