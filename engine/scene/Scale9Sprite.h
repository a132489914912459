#pragma once

#include <string>

#include "engine/core/RefPtr.h"
#include "engine/scene/Node.h"
#include "engine/scene/SpriteFrame.h"

namespace engine {

/// A nine-patch: a picture cut by its cap insets into corners, edges and a centre, laid over
/// any content size. Corners keep their size in pixels as node units and are never stretched;
/// the edges stretch along their length and the centre both ways. When the content is smaller
/// than two corners side by side, the corners of that direction shrink in proportion and the
/// middle disappears, so nothing overlaps. The content size starts as the picture's size and
/// the anchor at the centre. A missing picture behaves as Sprite's does: an empty node of
/// Sprite::MISSING_SIZE, a magenta box under `--verbose`.
///
/// Cap insets are the stretchable centre of the picture, in its pixels, origin at its top-left
/// corner and y down (as in the image file): (29, 29, 1, 1) on a 59 × 59 picture leaves 29-pixel
/// corners. An empty rectangle (no width or no height) cuts the picture in thirds. Insets that
/// reach outside the picture are clipped to it. A frame's insets count from its own pixels in
/// the sheet; trimmed frames are laid out as their kept pixels.
class Scale9Sprite : public Node {
public:
    static Scale9Sprite* create(const std::string& imageAssetPath, const Rect& capInsets);
    static Scale9Sprite* createWithSpriteFrameName(const std::string& frameName, const Rect& capInsets);
    static Scale9Sprite* createWithSpriteFrame(SpriteFrame* frame, const Rect& capInsets);

    using Node::init;
    bool init(SpriteFrame* frame, const Rect& capInsets);

    /// Shows another picture with its own insets; the content size stays as it is (a button
    /// changing face keeps its size). Null empties the node.
    void setSpriteFrame(SpriteFrame* frame, const Rect& capInsets);
    SpriteFrame* getSpriteFrame() const { return frame_.get(); }
    bool isMissing() const { return !frame_ || !frame_->getTexture(); }
    void setCapInsets(const Rect& capInsets) { capInsets_ = capInsets; }
    const Rect& getCapInsets() const { return capInsets_; }
    /// The size the patch is stretched to: the content size.
    void setPreferredSize(const Size& size) { setContentSize(size); }
    const Size& getPreferredSize() const { return getContentSize(); }

    void draw(Renderer& renderer, const AffineTransform& transform, const Color4B& color) override;

private:
    RefPtr<SpriteFrame> frame_;
    Rect capInsets_;
};

}  // namespace engine
