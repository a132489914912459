#pragma once

#include <string>

#include "engine/core/RefPtr.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Node.h"
#include "engine/scene/SpriteFrame.h"

namespace engine {

/// A picture: a whole image file or a named frame of a sprite sheet, stretched over the
/// content size (which starts as the picture's size in pixels). The anchor starts at the
/// centre. A missing picture gives an empty sprite of MISSING_SIZE that draws nothing, or a
/// magenta placeholder under `--verbose`, so the game goes on and its layout stays sane.
class Sprite : public Node {
public:
    static constexpr Size MISSING_SIZE{64, 64};

    static Sprite* create();
    static Sprite* create(const std::string& imageAssetPath);
    static Sprite* createWithSpriteFrameName(const std::string& frameName);
    static Sprite* createWithSpriteFrame(SpriteFrame* frame);
    static Sprite* createWithTexture(Texture* texture);

    bool init() override;
    bool init(SpriteFrame* frame);

    /// Shows another picture; the content size becomes that picture's size. Null empties it.
    void setSpriteFrame(SpriteFrame* frame);
    void setSpriteFrame(const std::string& frameName);
    void setTexture(const std::string& imageAssetPath);
    SpriteFrame* getSpriteFrame() const { return frame_.get(); }
    Texture* getTexture() const { return frame_ ? frame_->getTexture() : nullptr; }
    bool isMissing() const { return !frame_ || !frame_->getTexture(); }

    void setFlippedX(bool flipped) { flippedX_ = flipped; }
    void setFlippedY(bool flipped) { flippedY_ = flipped; }
    bool isFlippedX() const { return flippedX_; }
    bool isFlippedY() const { return flippedY_; }
    void setBlendMode(BlendMode blend) { blend_ = blend; }
    BlendMode getBlendMode() const { return blend_; }

    void draw(Renderer& renderer, const AffineTransform& transform, const Color4B& color) override;

private:
    RefPtr<SpriteFrame> frame_;
    bool flippedX_ = false;
    bool flippedY_ = false;
    BlendMode blend_ = BlendMode::NORMAL;
};

}  // namespace engine
