#include "shell/ui/CompositeLabel.h"

#include "engine/scene/Label.h"

namespace Tavrino {

CompositeLabel* CompositeLabel::create() { return engine::createNode<CompositeLabel>(); }

engine::Text* CompositeLabel::add(const engine::Color4B& color, const engine::Vec2& position) {
    // The copy starts with the composite's own (never set, so empty) text, as the copies made
    // before it showed nothing either until `setString`.
    engine::Text* subLabel = engine::Text::create(engine::Text::getString(), getFontName(), getFontSize());
    if (!subLabel) return nullptr;
    subLabel->setPosition(position);
    subLabel->setTextColor(color);
    subLabel->setAnchorPoint(getAnchorPoint());
    addChild(subLabel, -1);
    subLabels_.push_back(subLabel);
    return subLabel;
}

engine::Size CompositeLabel::getContentSize() const {
    return subLabels_.empty() ? engine::Size() : subLabels_.front()->getContentSize();
}

void CompositeLabel::setScaleX(float scaleX) {
    for (engine::Text* subLabel : subLabels_) subLabel->setScaleX(scaleX);
}

void CompositeLabel::setScale(float scale) {
    // The engine's even scale goes through setScaleX, which here means the copies.
    engine::Text::setScaleX(scale);
    setScaleY(scale);
}

void CompositeLabel::setOpacity(std::uint8_t opacity) {
    for (engine::Text* subLabel : subLabels_) subLabel->setOpacity(opacity);
}

void CompositeLabel::setString(const std::string& text) {
    text_ = text;
    for (engine::Text* subLabel : subLabels_) subLabel->setString(text);
}

void CompositeLabel::setKerning(float kerning) {
    kerning_ = kerning;
    for (engine::Text* subLabel : subLabels_) subLabel->getVirtualRenderer()->setAdditionalKerning(kerning);
}

void CompositeLabel::addClickListener(ClickHandler handler) {
    if (subLabels_.empty()) return;
    engine::Text* top = subLabels_.back();
    // A text hears no touches by default; a click listener on it would never be called.
    top->setTouchEnabled(true);
    top->addClickEventListener(std::move(handler));
}

}  // namespace Tavrino
