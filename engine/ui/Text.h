#pragma once

#include <string>

#include "engine/scene/LabelLayout.h"
#include "engine/ui/Widget.h"

namespace engine {

class Label;

/// A text widget: a Label centred on the widget, which hears touches and clones like any
/// widget. Its content size follows the text (or the text area) unless
/// `ignoreContentAdaptWithSize(false)`, in which case the size given to `setContentSize`
/// becomes the text area. Colour and opacity given to the widget reach its text.
class Text : public Widget {
public:
    static Text* create();
    /// `fontSize` in the widget's units; see Label.
    static Text* create(const std::string& text, const std::string& fontAssetPath, float fontSize);
    ~Text() override;

    bool init() override;
    bool init(const std::string& text, const std::string& fontAssetPath, float fontSize);

    void setString(const std::string& text);
    const std::string& getString() const;
    /// The font's asset path.
    void setFontName(const std::string& fontAssetPath);
    const std::string& getFontName() const;
    void setFontSize(float fontSize);
    float getFontSize() const;
    void setTextColor(const Color4B& color);
    const Color4B& getTextColor() const;
    /// As Label::enableOutline and Label::enableShadow.
    void enableOutline(const Color4B& color, int width);
    void enableShadow(const Color4B& color, const Size& offset);
    void disableEffect();

    /// The area the text is laid out in; 0 on an axis follows the text. A width wraps lines.
    void setTextAreaSize(const Size& size);
    const Size& getTextAreaSize() const;
    void setTextHorizontalAlignment(TextHAlignment alignment);
    TextHAlignment getTextHorizontalAlignment() const;
    void setTextVerticalAlignment(TextVAlignment alignment);
    TextVAlignment getTextVerticalAlignment() const;

    /// The label that draws the text, for what the widget does not pass on (kerning, line
    /// spacing, overflow); the widget's size follows changes made through it too.
    Label* getVirtualRenderer() const { return label_; }
    /// The size of the text as drawn, whatever the widget's own size.
    Size getVirtualRendererSize() const;

protected:
    Size getNaturalSize() const override;
    void onSizeChanged() override;
    Widget* createCloneInstance() const override;
    void copySpecialProperties(const Widget& source) override;

private:
    Label* label_ = nullptr;
};

}  // namespace engine
