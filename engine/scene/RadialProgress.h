#pragma once

#include <string>
#include <vector>

#include "engine/core/RefPtr.h"
#include "engine/scene/Node.h"
#include "engine/scene/Sprite.h"

namespace engine {

/// A picture shown as a sweep around its centre, like a clock's hand uncovering it: the
/// percentage (0 to 100) is the share of the full turn that shows. The sweep starts at
/// 12 o'clock and runs clockwise; in reverse it runs counter-clockwise. So a countdown ring
/// at 100 % in reverse whose percentage is lowered empties clockwise, as a clock hand would
/// wipe it: at 75 % the quarter from 12 to 3 o'clock is gone, at 25 % only the quarter from
/// 9 to 12 o'clock is left. 0 % draws nothing, 100 % the whole picture.
///
/// The picture is the sprite's frame (a whole image or a frame of a sheet, trimmed or not)
/// laid over the content size, which starts as the sprite's; the sprite itself is not drawn
/// and its position, scale and flips play no part. The anchor starts at the centre. A missing
/// picture draws nothing, or the sweep in magenta under `--verbose`.
class RadialProgress : public Node {
public:
    static RadialProgress* create(Sprite* sprite);
    static RadialProgress* create(const std::string& imageAssetPath);
    static RadialProgress* createWithSpriteFrameName(const std::string& frameName);

    using Node::init;
    bool init(Sprite* sprite);

    /// Shows another sprite's picture; the content size becomes its content size.
    void setSprite(Sprite* sprite);
    Sprite* getSprite() const { return sprite_.get(); }
    /// Clamped to 0–100. Starts at 0.
    void setPercentage(float percentage);
    float getPercentage() const { return percentage_; }
    void setReverseDirection(bool reverse) { reverse_ = reverse; }
    bool isReverseDirection() const { return reverse_; }

    void draw(Renderer& renderer, const AffineTransform& transform, const Color4B& color) override;

private:
    RefPtr<Sprite> sprite_;
    float percentage_ = 0;
    bool reverse_ = false;
    std::vector<SDL_Vertex> vertices_;
    std::vector<int> indices_;
};

}  // namespace engine
