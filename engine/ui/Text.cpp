/*
 * Shows text through one Label child that holds the string, font, colours and alignment; the
 * setters and getters pass straight to it, so init must have run first. While the widget adapts to
 * its content, size flows from the label: its listener calls updateContentSizeFromNatural, which
 * reads getNaturalSize and ends in onSizeChanged, recentring the label. With a fixed size it flows
 * the other way, the widget's size becoming the label's text area.
 */
#include "engine/ui/Text.h"

#include "engine/scene/Label.h"

namespace engine {

Text* Text::create() { return createNode<Text>(); }

Text* Text::create(const std::string& text, const std::string& fontAssetPath, float fontSize) {
    return createNode<Text>(text, fontAssetPath, fontSize);
}

Text::~Text() {
    // The label may be kept by someone else after the widget is gone.
    if (label_) label_->setContentSizeListener(nullptr);
}

bool Text::init() { return init("", "", 0); }

bool Text::init(const std::string& text, const std::string& fontAssetPath, float fontSize) {
    if (!Widget::init()) return false;
    label_ = Label::createWithTTF(text, fontAssetPath, fontSize);
    // Whatever changes the text's size, through the widget or through its label, the widget follows.
    label_->setContentSizeListener([this] { updateContentSizeFromNatural(); });
    addChild(label_);
    // The label got its text before the listener was attached, so its first size has to be fetched
    // here.
    updateContentSizeFromNatural();
    return true;
}

// No resizing here: a changed size comes back through the label's listener.
void Text::setString(const std::string& text) { label_->setString(text); }

const std::string& Text::getString() const { return label_->getString(); }

void Text::setFontName(const std::string& fontAssetPath) { label_->setFontName(fontAssetPath); }

const std::string& Text::getFontName() const { return label_->getFontName(); }

void Text::setFontSize(float fontSize) { label_->setFontSize(fontSize); }

float Text::getFontSize() const { return label_->getFontSize(); }

void Text::setTextColor(const Color4B& color) { label_->setTextColor(color); }

const Color4B& Text::getTextColor() const { return label_->getTextColor(); }

void Text::enableOutline(const Color4B& color, int width) { label_->enableOutline(color, width); }

void Text::enableShadow(const Color4B& color, const Size& offset) { label_->enableShadow(color, offset); }

void Text::disableEffect() { label_->disableEffect(); }

// While the size follows the text, an area of 200 by 0 stays in the label's dimensions; if the
// label then measures 200 by 48, only customSize_ records that.
void Text::setTextAreaSize(const Size& size) {
    label_->setDimensions(size.width, size.height);
    // Remembered as the widget's own size too, so that a text that stops adapting its
    // content size keeps the area.
    setContentSize(label_->getContentSize());
}

const Size& Text::getTextAreaSize() const { return label_->getDimensions(); }

void Text::setTextHorizontalAlignment(TextHAlignment alignment) { label_->setHorizontalAlignment(alignment); }

TextHAlignment Text::getTextHorizontalAlignment() const { return label_->getHorizontalAlignment(); }

void Text::setTextVerticalAlignment(TextVAlignment alignment) { label_->setVerticalAlignment(alignment); }

TextVAlignment Text::getTextVerticalAlignment() const { return label_->getVerticalAlignment(); }

Size Text::getVirtualRendererSize() const { return label_->getContentSize(); }

// Sizing may run before init has made the label, hence the null checks here and in onSizeChanged.
Size Text::getNaturalSize() const { return label_ ? label_->getContentSize() : Size(); }

void Text::onSizeChanged() {
    if (!label_) return;
    const Size& size = getContentSize();
    // With a fixed size this may fire the label's listener, but updateContentSizeFromNatural then
    // returns at once, so the two cannot call each other endlessly.
    if (!isIgnoreContentAdaptWithSize()) label_->setDimensions(size.width, size.height);
    label_->setPosition(Vec2(size.width / 2, size.height / 2));
}

Widget* Text::createCloneInstance() const { return Text::create(); }

// Runs on the copy inside clone, once customSize_ and ignoreSize_ are set; clone settles the final
// size afterwards.
void Text::copySpecialProperties(const Widget& source) {
    Widget::copySpecialProperties(source);
    const auto* text = dynamic_cast<const Text*>(&source);
    if (!text) return;
    const Label& from = *text->label_;
    Label& to = *label_;
    to.setFontName(from.getFontName());
    to.setFontSize(from.getFontSize());
    to.setDimensions(from.getDimensions().width, from.getDimensions().height);
    to.setHorizontalAlignment(from.getHorizontalAlignment());
    to.setVerticalAlignment(from.getVerticalAlignment());
    to.setString(from.getString());
    to.setTextColor(from.getTextColor());
    to.setAdditionalKerning(from.getAdditionalKerning());
    to.setLineSpacing(from.getLineSpacing());
    to.setMaxLineWidth(from.getMaxLineWidth());
    to.setOverflow(from.getOverflow());
    // An effect the source lacks is left as it is on the copy, not switched off.
    if (from.isOutlineEnabled()) to.enableOutline(from.getOutlineColor(), from.getOutlineWidth());
    if (from.isShadowEnabled()) to.enableShadow(from.getShadowColor(), from.getShadowOffset());
}

}  // namespace engine
