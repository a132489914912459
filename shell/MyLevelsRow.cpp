#include "shell/MyLevelsRow.h"

#include <algorithm>
#include <string>

#include "engine/scene/Scale9Sprite.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Text.h"
#include "progress/screens/ContainerTexts.h"
#include "services/I18N.h"
#include "shell/MenuImage.h"
#include "shell/ui/CommonButton.h"
#include "shell/ui/TextColors.h"
#include "shell/ui/UIElementContainer.h"

namespace Tavrino {

using engine::Size;
using engine::Vec2;

namespace {

/// The texts keep this far from the plate's sides; the buttons this far.
constexpr float TEXT_LEFT = 28;
constexpr float BUTTON_MARGIN = 16;
/// The texts' line and the buttons' centres, from the plate's bottom.
constexpr float TEXT_Y = 128;
constexpr float BUTTON_Y = 50;
constexpr float STAR_PITCH = 38;
/// Between the name and the status.
constexpr float NAME_GAP = 20;
/// Between the stars and the best score.
constexpr float SCORE_GAP = 14;
/// The buttons' labels on their faces are drawn this much finer than the interface scale.
constexpr float BUTTON_FACE_SCALE = 1.5f;

struct ButtonText {
    MyLevelsRow::Action action;
    const char* key;
    CommonButton::Color color;
};
/// Left to right; the one a player wants most, play, first.
constexpr ButtonText BUTTONS[] = {
    {MyLevelsRow::Action::PLAY, "PlayLevel", CommonButton::Color::YELLOW},
    {MyLevelsRow::Action::EDIT, "EditLevel", CommonButton::Color::YELLOW},
    {MyLevelsRow::Action::EXPORT, "ExportLevel", CommonButton::Color::YELLOW},
    {MyLevelsRow::Action::DELETE, "DeleteLevel", CommonButton::Color::ORANGE},
};

std::string text(const char* key) { return ContainerTexts::localized(Loc::I18N::COMMON, key); }

/// A text is drawn no smaller than this share of its size to fit; past it, it is cut short.
constexpr float LEAST_FIT_SCALE = 0.75f;
constexpr const char* ELLIPSIS = "\u2026";

/// A long text is drawn smaller rather than under the buttons, and a very long one is cut short
/// with an ellipsis, a whole letter at a time.
void fitInto(engine::Text* line, float width) {
    if (!line || line->getContentSize().width <= width) return;
    const float scale = std::max(LEAST_FIT_SCALE, width / line->getContentSize().width);
    line->setScale(scale);
    std::string text = line->getString();
    while (!text.empty() && line->getContentSize().width * scale > width) {
        // Back over the UTF-8 continuation bytes to the start of the last letter.
        std::size_t end = text.size() - 1;
        while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
        text.erase(end);
        while (!text.empty() && text.back() == ' ') text.pop_back();
        line->setString(text + ELLIPSIS);
    }
}

}  // namespace

MyLevelsRow* MyLevelsRow::create(const std::string& name, const std::optional<GameProcessor::State>& result, float scale,
                                 ActionHandler handler) {
    return engine::createNode<MyLevelsRow>(name, result, scale, std::move(handler));
}

bool MyLevelsRow::init(const std::string& name, const std::optional<GameProcessor::State>& result, float scale,
                       ActionHandler handler) {
    if (!engine::Node::init()) return false;
    setContentSize(Size(WIDTH, HEIGHT));
    setAnchorPoint(Vec2(0.5f, 0.5f));
    // A beaten level has the gold border of a got achievement.
    engine::Scale9Sprite* plate = engine::Scale9Sprite::create(
        result ? UIElementContainer::BORDER_YELLOW_IMAGE : UIElementContainer::BORDER_IMAGE, engine::Rect(15, 15, 1, 1));
    if (plate) {
        plate->setContentSize(getContentSize());
        plate->setAnchorPoint(Vec2(0, 0));
        addChild(plate);
    }

    // The buttons share the plate's bottom line, play first; the texts take the line above.
    const float buttonWidth = (WIDTH - 2 * BUTTON_MARGIN - 3 * BUTTON_GAP) / 4;
    float buttonX = BUTTON_MARGIN + buttonWidth / 2;
    for (const ButtonText& kind : BUTTONS) {
        CommonButton* button =
            CommonButton::createButton(Size(buttonWidth, BUTTON_HEIGHT), text(kind.key), BUTTON_FACE_SCALE * scale, kind.color,
                                       nullptr, 0, CommonButton::PreferredBound::HEIGHT, true);
        if (!button) return false;
        button->setPosition(Vec2(buttonX, BUTTON_Y));
        const Action action = kind.action;
        button->addClickEventListener([handler, action](engine::Widget*) { handler(action); });
        addChild(button);
        buttons_[static_cast<int>(action)] = button;
        buttonX += buttonWidth + BUTTON_GAP;
    }

    // The status stands at the right end of the top line, and the name has the rest of it.
    const float right = WIDTH - TEXT_LEFT;
    float statusLeft = right;
    if (!result) {
        status_ = ContainerTexts::addLine(this, text("NotYetBeaten"), STATUS_FONT_SIZE, TextColors::DESCRIPTION_INK,
                                          Vec2(1, 0.5f), Vec2(right, TEXT_Y));
        statusLeft -= status_ ? status_->getContentSize().width : 0;
    } else {
        if (result->passed) {
            status_ = ContainerTexts::addLine(this, Loc::I18N::getInstance()[Loc::I18N::COMMON].format("HighScoreFormat", result->score),
                                              STATUS_FONT_SIZE, TextColors::DESCRIPTION_INK, Vec2(1, 0.5f), Vec2(right, TEXT_Y));
            statusLeft -= (status_ ? status_->getContentSize().width : 0) + SCORE_GAP;
        }
        stars_ = std::clamp<int>(result->stars, 0, 3);
        for (int s = 2; s >= 0; --s) {
            const char* star = s < stars_ ? "graphics/common/star-m2-active.png" : "graphics/common/star-m2-inactive.png";
            addChild(MenuImage::sprite(star, STAR_HEIGHT, Vec2(statusLeft - STAR_HEIGHT / 2, TEXT_Y)));
            statusLeft -= STAR_PITCH;
        }
    }
    name_ = ContainerTexts::addLine(this, name, NAME_FONT_SIZE, TextColors::INK, Vec2(0, 0.5f), Vec2(TEXT_LEFT, TEXT_Y));
    fitInto(name_, statusLeft - TEXT_LEFT - NAME_GAP);
    return true;
}

}  // namespace Tavrino
