#pragma once

#include <string>

#include "engine/ui/Widget.h"

namespace engine {

class WidgetPicture;

/// A progress bar: its picture shown from one edge across the given percentage of its width.
/// A plain picture is cut, not squeezed: the part shown keeps the look it has in the full
/// bar. A nine-patch picture is stretched over the shown part, so its rounded ends stay
/// whole however short the bar is.
class LoadingBar : public Widget {
public:
    /// The edge the bar grows from.
    enum class Direction { LEFT, RIGHT };

    static LoadingBar* create();
    static LoadingBar* create(const std::string& image, float percent = 0);
    static LoadingBar* create(const std::string& image, TextureResType type, float percent = 0);
    bool init() override;
    bool init(const std::string& image, TextureResType type, float percent);

    void loadTexture(const std::string& image, TextureResType type = TextureResType::LOCAL);
    /// Clamped to 0–100; anything that is not a number counts as 0.
    void setPercent(float percent);
    float getPercent() const { return percent_; }
    void setDirection(Direction direction);
    Direction getDirection() const { return direction_; }

    /// On, the picture is a nine-patch and the content size stops following it (see
    /// Widget::setStretchedToCustomSize).
    void setScale9Enabled(bool enabled);
    bool isScale9Enabled() const;
    /// The nine-patch's stretchable centre, in the picture's pixels from its top-left.
    void setCapInsets(const Rect& capInsets);
    const Rect& getCapInsets() const;

    void draw(Renderer& renderer, const AffineTransform& transform, const Color4B& color) override;

protected:
    Widget* createCloneInstance() const override;
    void copySpecialProperties(const Widget& source) override;
    Size getNaturalSize() const override;
    void onSizeChanged() override;

private:
    void layoutPatch();

    /// Keeps the picture; drawn only as a nine-patch, a plain bar draws itself.
    WidgetPicture* picture_ = nullptr;
    float percent_ = 0;
    Direction direction_ = Direction::LEFT;
};

}  // namespace engine
