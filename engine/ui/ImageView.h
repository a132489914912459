#pragma once

#include <string>

#include "engine/ui/Widget.h"

namespace engine {

class WidgetPicture;

/// A picture as a widget: an image file or a sprite frame, drawn whole or as a nine-patch.
/// Its content size is the picture's unless a nine-patch or
/// `ignoreContentAdaptWithSize(false)` stretches the picture over the size it is given.
/// It hears no touches until `setTouchEnabled(true)`.
class ImageView : public Widget {
public:
    static ImageView* create();
    static ImageView* create(const std::string& image, TextureResType type = TextureResType::LOCAL);
    bool init() override;
    bool init(const std::string& image, TextureResType type);

    void loadTexture(const std::string& image, TextureResType type = TextureResType::LOCAL);
    void setScale9Enabled(bool enabled);
    bool isScale9Enabled() const;
    /// The nine-patch's stretchable centre, in the picture's pixels from its top-left.
    void setCapInsets(const Rect& capInsets);
    const Rect& getCapInsets() const;
    WidgetPicture* getPicture() const { return picture_; }

protected:
    Widget* createCloneInstance() const override;
    void copySpecialProperties(const Widget& source) override;
    Size getNaturalSize() const override;
    void onSizeChanged() override;

private:
    WidgetPicture* picture_ = nullptr;
};

}  // namespace engine
