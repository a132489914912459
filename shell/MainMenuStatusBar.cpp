/*
 * Lays out the coin and the key with their counts on one horizontal line and fills the counts from
 * the stored amounts. create hands its arguments to init, which adds the pictures, the two labels
 * and a touch area. Nothing here watches the stored amounts, so after a change showAmounts has to
 * be called for the new figures to appear. A tap on the key picture and a tap on the area run the
 * same handler.
 */
#include "shell/MainMenuStatusBar.h"

#include <string>

#include "engine/scene/Sprite.h"
#include "engine/ui/Button.h"
#include "progress/UserDataHandler.h"
#include "shell/MenuImage.h"
#include "shell/ui/CompositeLabel.h"
#include "shell/ui/MainMenuLabel.h"
#include "shell/ui/TTUSizing.h"

namespace Tavrino {

namespace {

/// A count in the title style, drawn at the font scale and scaled back, left end at `position`.
CompositeLabel* countLabel(float fontScale, engine::Vec2 position) {
    // At a font scale of 2 the text is made at size 80 and shown at half scale, so it takes the
    // room of size 40.
    CompositeLabel* label = MainMenuLabel::create(
        MainMenuStatusBar::FONT_FILE, MainMenuStatusBar::COUNT_FONT_SIZE * fontScale, engine::Vec2(0, 0.5f));
    label->setScale(1 / fontScale);
    label->setAnchorPoint(engine::Vec2(0, 0.5f));
    label->setPosition(position);
    return label;
}

void showCount(CompositeLabel* label, int count) {
    const std::string text = std::to_string(count);
    if (label->getString() != text) label->setString(text);
}

}  // namespace

MainMenuStatusBar* MainMenuStatusBar::create(float keyShift, std::function<void()> onKeyTapped) {
    return engine::createNode<MainMenuStatusBar>(keyShift, std::move(onKeyTapped));
}

bool MainMenuStatusBar::init(float keyShift, std::function<void()> onKeyTapped) {
    if (!engine::Layer::init()) return false;
    onKeyTapped_ = std::move(onKeyTapped);
    setIgnoreAnchorPointForPosition(false);
    setAnchorPoint(engine::Vec2(0, 0));
    setScale(TTU::getInterfaceScale());

    const float m = TTU::getFontScale();
    addChild(MenuImage::sprite("graphics/common/coin-ui.png", ICON_HEIGHT, engine::Vec2(COIN_X, 0)));
    moneyLabel_ = countLabel(m, engine::Vec2(MONEY_X, COUNT_RAISE));
    addChild(moneyLabel_);

    engine::Button* keyIcon =
        MenuImage::button("graphics/common/key-ui.png", ICON_HEIGHT, engine::Vec2(KEY_X + keyShift, 0));
    // The handler must hold a target: both listeners call it unchecked, and an empty std::function
    // throws.
    keyIcon->addClickEventListener([this](engine::Widget*) { onKeyTapped_(); });
    addChild(keyIcon);
    const engine::Vec2 keyCount(KEY_COUNT_X + keyShift, COUNT_RAISE);
    keyLabel_ = countLabel(m, keyCount);
    addChild(keyLabel_);
    // Writes to both labels, so it has to come after they are created.
    showAmounts();

    // The count itself is text, which hears no touches: an area of its own, drawn nowhere,
    // takes them.
    keyArea_ = engine::Widget::create();
    // With no key shift the area runs from x 525 to 675, starting at the count's left end.
    keyArea_->setContentSize(engine::Size(KEY_AREA_WIDTH, ICON_HEIGHT));
    keyArea_->setAnchorPoint(engine::Vec2(0, 0.5f));
    keyArea_->setPosition(keyCount);
    keyArea_->setTouchEnabled(true);
    keyArea_->addClickEventListener([this](engine::Widget*) { onKeyTapped_(); });
    addChild(keyArea_);
    return true;
}

void MainMenuStatusBar::showAmounts() {
    UserDataHandler& progress = UserDataHandler::getInstance();
    showCount(moneyLabel_, progress.getMoneyAmount());
    showCount(keyLabel_, progress.getKeyAmount());
}

}  // namespace Tavrino
