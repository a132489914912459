#pragma once

#include <string>

#include "engine/ui/Widget.h"

namespace engine {

class Label;
class WidgetPicture;

/// A button with a face for each state (normal, pressed, disabled), drawn whole or as a
/// nine-patch, and an optional title centred on it. Without a pressed or disabled picture it
/// shows the normal one. While a finger holds it the face and title grow by the zoom scale
/// (a negative scale shrinks them) and go back on release, each over ZOOM_SECONDS. With a
/// nine-patch the face stretches over the content size; otherwise the content size is the
/// normal picture's unless `ignoreContentAdaptWithSize(false)` stretches it too.
class Button : public Widget {
public:
    static constexpr float DEFAULT_ZOOM_SCALE = 0.1f;
    static constexpr float ZOOM_SECONDS = 0.05f;

    static Button* create();
    /// Pictures are image files with LOCAL, sprite frame names with PLIST; empty names leave
    /// a state without a picture of its own.
    static Button* create(const std::string& normalImage, const std::string& pressedImage = "",
                          const std::string& disabledImage = "", TextureResType type = TextureResType::LOCAL);
    bool init() override;
    bool init(const std::string& normalImage, const std::string& pressedImage, const std::string& disabledImage,
              TextureResType type);

    void loadTextures(const std::string& normalImage, const std::string& pressedImage, const std::string& disabledImage,
                      TextureResType type = TextureResType::LOCAL);
    void loadTextureNormal(const std::string& image, TextureResType type = TextureResType::LOCAL);
    void loadTexturePressed(const std::string& image, TextureResType type = TextureResType::LOCAL);
    void loadTextureDisabled(const std::string& image, TextureResType type = TextureResType::LOCAL);

    /// On, the faces are nine-patches stretched over the content size, which stops following
    /// the picture (see Widget::setStretchedToCustomSize).
    void setScale9Enabled(bool enabled);
    bool isScale9Enabled() const { return scale9Enabled_; }
    /// The stretchable centre of every face, in the pictures' pixels from their top-left.
    void setCapInsets(const Rect& capInsets);
    const Rect& getCapInsets() const { return capInsets_; }

    /// How much the face grows while pressed, as a fraction of its size: 0.1 is 10 % larger,
    /// -0.03 3 % smaller.
    void setZoomScale(float scale) { zoomScale_ = scale; }
    float getZoomScale() const { return zoomScale_; }
    /// On by default; off, the face keeps its size while pressed.
    void setPressedActionEnabled(bool enabled);
    bool isPressedActionEnabled() const { return pressedActionEnabled_; }

    /// The title appears with its first non-empty text and keeps its font, size and colour
    /// across later changes.
    void setTitleText(const std::string& text);
    const std::string& getTitleText() const { return titleText_; }
    /// A font file in the assets.
    void setTitleFontName(const std::string& fontAssetPath);
    const std::string& getTitleFontName() const { return titleFontName_; }
    void setTitleFontSize(float size);
    float getTitleFontSize() const { return titleFontSize_; }
    void setTitleColor(const Color3B& color);
    const Color3B& getTitleColor() const { return titleColor_; }
    /// Null until the title has text.
    Label* getTitleLabel() const { return titleLabel_; }

    /// The node that holds the face and the title, centred on the button: the one that is
    /// scaled while the button is pressed.
    Node* getFaceHolder() const { return holder_; }
    /// The face shown in the current state.
    WidgetPicture* getCurrentFace() const;

protected:
    Widget* createCloneInstance() const override;
    void copySpecialProperties(const Widget& source) override;
    Size getNaturalSize() const override;
    void onSizeChanged() override;
    void onPressStateChanged() override;

private:
    void showFaceOfState();
    void createTitleIfNeeded();
    void zoomTo(float scale);

    Node* holder_ = nullptr;
    WidgetPicture* normalFace_ = nullptr;
    WidgetPicture* pressedFace_ = nullptr;
    WidgetPicture* disabledFace_ = nullptr;
    bool scale9Enabled_ = false;
    Rect capInsets_;
    float zoomScale_ = DEFAULT_ZOOM_SCALE;
    bool pressedActionEnabled_ = true;
    Label* titleLabel_ = nullptr;
    std::string titleText_;
    std::string titleFontName_;
    float titleFontSize_ = 14;
    Color3B titleColor_;
};

}  // namespace engine
