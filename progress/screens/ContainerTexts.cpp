/*
 * Builds the pieces of text that cells and banners are made of. Paragraphs go through the same
 * routine as single lines and then get an area to wrap in, while money uses a composite label of
 * its own. Each builder hands back the node it has added to the parent, or null with nothing added
 * when the node can't be made.
 */
#include "progress/screens/ContainerTexts.h"

#include "engine/ui/Text.h"
#include "services/I18N.h"
#include "shell/ui/CompositeLabel.h"
#include "shell/ui/MainMenuLabel.h"

namespace Tavrino::ContainerTexts {

namespace {

constexpr const char* FONT = "fonts/Neris-Black.otf";
/// The face of prices and rewards.
const engine::Color4B GOLD(255, 223, 0, 255);

}  // namespace

std::string localized(int bundle, const std::string& key) { return Loc::I18N::getInstance().get(bundle).get(key); }

std::string textKey(const std::string& name, const std::string& part) { return name + "_" + part; }

engine::Text* addLine(engine::Node* parent, const std::string& text, float fontSize, const engine::Color3B& color,
                      const engine::Vec2& anchor, const engine::Vec2& position) {
    engine::Text* line = engine::Text::create(text, FONT, fontSize);
    if (!line) return nullptr;
    line->setTextColor(engine::Color4B(color.r, color.g, color.b, 255));
    line->setAnchorPoint(anchor);
    line->setPosition(position);
    parent->addChild(line);
    return line;
}

void fitLine(engine::Text* line, float width) {
    if (!line) return;
    const float own = line->getContentSize().width;
    if (own > width && width > 0) line->setScale(width / own);
}

engine::Text* addParagraph(engine::Node* parent, const std::string& text, float fontSize, const engine::Color3B& color,
                           const engine::Size& area, const engine::Vec2& position) {
    engine::Text* paragraph = addLine(parent, text, fontSize, color, engine::Vec2(0, 1), position);
    if (!paragraph) return nullptr;
    // The size must stop following the text for the area set next to hold.
    paragraph->ignoreContentAdaptWithSize(false);
    paragraph->setTextAreaSize(area);
    return paragraph;
}

CompositeLabel* addMoney(engine::Node* parent, const std::string& text, float fontSize, const engine::Vec2& position) {
    CompositeLabel* money = MainMenuLabel::create(FONT, fontSize, engine::Vec2(0, 0.5f));
    if (!money) return nullptr;
    // Only the last sub-label, the face, turns gold; the others keep the title style's colours.
    if (!money->getSubLabels().empty()) money->getSubLabels().back()->setTextColor(GOLD);
    money->setAnchorPoint(engine::Vec2(0, 0.5f));
    money->setString(text);
    money->setPosition(position);
    parent->addChild(money);
    return money;
}

}  // namespace Tavrino::ContainerTexts
