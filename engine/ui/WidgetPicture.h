#pragma once

#include <string>

#include "engine/core/RefPtr.h"
#include "engine/scene/Node.h"
#include "engine/scene/SpriteFrame.h"
#include "engine/ui/Widget.h"

namespace engine {

/// The picture a widget shows: one sprite frame laid over the node's content size, either
/// stretched whole or cut as a nine-patch. Buttons, image views and bars keep one as a child
/// sized to their own content. Its anchor is the centre.
class WidgetPicture : public Node {
public:
    static WidgetPicture* create();
    bool init() override;

    /// An image file or a sprite frame's name. An empty name shows nothing and has no size;
    /// a picture that cannot be found shows nothing and has Sprite::MISSING_SIZE, so the
    /// layout around it stays sane.
    void load(const std::string& name, TextureResType type);
    /// Shows the same picture as `other`, with its nine-patch settings.
    void copyPicture(const WidgetPicture& other);
    /// Null when nothing is shown.
    SpriteFrame* getSpriteFrame() const { return frame_.get(); }
    /// Whether a picture was asked for (even if it could not be found).
    bool hasPicture() const { return requested_; }
    /// The picture's own size in its pixels: see `load`.
    Size getPictureSize() const;

    void setScale9Enabled(bool enabled);
    bool isScale9Enabled() const { return scale9Enabled_; }
    /// The nine-patch's stretchable centre, in the picture's pixels from its top-left corner.
    void setCapInsets(const Rect& capInsets);
    const Rect& getCapInsets() const { return capInsets_; }

    void setContentSize(const Size& size) override;

private:
    void rebuildRenderer();

    RefPtr<SpriteFrame> frame_;
    bool requested_ = false;
    bool scale9Enabled_ = false;
    Rect capInsets_;
    Node* renderer_ = nullptr;
};

}  // namespace engine
