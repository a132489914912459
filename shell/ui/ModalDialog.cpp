#include "shell/ui/ModalDialog.h"

#include <algorithm>

#include "engine/action/ActionInstant.h"
#include "engine/action/MoveActions.h"
#include "engine/action/Sequence.h"
#include "engine/base/Director.h"
#include "engine/base/EventDispatcher.h"
#include "engine/base/EventListener.h"
#include "engine/core/RefPtr.h"
#include "engine/scene/Label.h"
#include "engine/ui/FocusNavigator.h"
#include "engine/ui/Text.h"
#include "services/I18N.h"
#include "services/Seeing.h"
#include "shell/ui/AbstractWindow.h"
#include "shell/ui/CommonBackground.h"
#include "shell/ui/CommonButton.h"
#include "shell/ui/FocusRing.h"
#include "shell/ui/TTUSizing.h"

namespace Tavrino {

using engine::Size;
using engine::Vec2;

namespace {

const Size BUTTON_SIZE(141, 84);
/// The message's area, before the font scale.
const Size TEXT_AREA(540, 200);
/// The message's top edge lies this far below the window's top edge.
constexpr float TEXT_DROP = 25;
/// The least room between the message's last line and the buttons' tops.
constexpr float TEXT_GAP = 12;

}  // namespace

bool ModalDialog::init() {
    if (!engine::Layer::init()) return false;
    const float k = TTU::getInterfaceScale();
    const float fontScale = TTU::getFontScale();
    const Size& size = getContentSize();

    background_ = CommonBackground::create();
    window_ = AbstractWindow::create();
    text_ = engine::Text::create("", AbstractWindow::FONT_FILE, TEXT_FONT_SIZE * fontScale);
    focus_ = FocusRing::createNavigator();
    if (!background_ || !window_ || !text_ || !focus_) return false;
    focus_->setModal(true);
    focus_->setBackHandler([this] { answer(false); });

    window_->setContentSize(Size(WINDOW_WIDTH, WINDOW_HEIGHT));
    window_->setScale(k);
    window_->fitInto(size);
    window_->setColor(engine::Color3B(255, 255, 255));
    window_->setPosition(Vec2(size.width / 2, size.height / 2));

    text_->setScale(1 / fontScale);
    text_->ignoreContentAdaptWithSize(false);
    text_->setTextAreaSize(Size(TEXT_AREA.width * fontScale, TEXT_AREA.height * fontScale));
    text_->setTextHorizontalAlignment(engine::TextHAlignment::CENTER);
    text_->setTextVerticalAlignment(engine::TextVAlignment::TOP);
    text_->setAnchorPoint(Vec2(0.5f, 1));
    text_->setTextColor(engine::Color4B(0, 0, 0, 255));
    text_->setPosition(Vec2(WINDOW_WIDTH * 0.5f, WINDOW_HEIGHT - TEXT_DROP));

    auto* dismiss = engine::EventListenerTouchOneByOne::create();
    dismiss->onTouchBegan = [this](engine::Touch*, engine::Event* event) {
        event->stopPropagation();
        answer(false);
        return true;
    };
    engine::Director::getInstance().getEventDispatcher().addEventListenerWithSceneGraphPriority(dismiss, background_);
    background_->playAppearance();

    addChild(focus_, -1);
    addChild(background_);
    window_->addChild(text_);
    addChild(window_);
    return true;
}

void ModalDialog::onVisibleSizeChanged(const Size& visibleSize) {
    engine::Layer::onVisibleSizeChanged(visibleSize);
    fitWindow();
    // A dialog on its way out keeps its slide, which ends out of sight at any size.
    const Size& size = getContentSize();
    if (!answered_) window_->setPosition(Vec2(size.width / 2, size.height / 2));
}

void ModalDialog::setText(const std::string& text) {
    text_->setString(text);
    fitWindow();
}

void ModalDialog::fitWindow() {
    // The message's lines in the window's units, measured as laid out at the text size in force.
    const engine::Rect lines = text_->getVirtualRenderer()->getLayout().getTextBox();
    const engine::Label& label = *text_->getVirtualRenderer();
    const float linesHeight = window_->convertToNodeSpace(label.convertToWorldSpace(Vec2(0, lines.getMaxY()))).y -
                              window_->convertToNodeSpace(label.convertToWorldSpace(Vec2(0, lines.getMinY()))).y;
    // A message too long for the room over the buttons (a larger text size) makes the window
    // taller; the buttons keep to its bottom and the message to its top.
    const float height = std::max(WINDOW_HEIGHT, TEXT_DROP + linesHeight + TEXT_GAP + BUTTON_Y + BUTTON_SIZE.height / 2);
    window_->setContentSize(Size(WINDOW_WIDTH, height));
    text_->setPositionY(height - TEXT_DROP);
    window_->setScale(TTU::getInterfaceScale());
    window_->fitInto(getContentSize());
}

void ModalDialog::setSuccessHandler(std::function<void()> handler) { successHandler_ = std::move(handler); }

CommonButton* ModalDialog::addAnswerButton(const std::string& key, float dx, bool succeeds) {
    const float k = TTU::getInterfaceScale();
    CommonButton* button =
        CommonButton::createButton(BUTTON_SIZE, Loc::I18N::getInstance()[Loc::I18N::COMMON].get(key), 1.5f * k,
                                   CommonButton::Color::ORANGE, nullptr, 0, CommonButton::PreferredBound::HEIGHT, true);
    if (!button) return nullptr;
    button->setPosition(Vec2(WINDOW_WIDTH * 0.5f + dx, BUTTON_Y));
    button->addClickEventListener([this, succeeds](engine::Widget*) { answer(succeeds); });
    window_->addChild(button);
    focus_->addWidget(button);
    return button;
}

void ModalDialog::answer(bool succeeded) {
    if (answered_) return;
    // The handler may remove the screen that holds this dialog, and with it the dialog and
    // its handler: both are kept until the call returns.
    engine::RefPtr<ModalDialog> self(this);
    hideScreen();
    if (!succeeded || !successHandler_) return;
    const std::function<void()> handler = successHandler_;
    handler();
}

void ModalDialog::hideScreen() {
    if (answered_) return;
    answered_ = true;
    background_->playDisappearance();
    const Size& size = getContentSize();
    window_->runAction(engine::Sequence::create(
        engine::MoveTo::create(Seeing::motionSeconds(HIDE_SECONDS), Vec2(size.width * 0.5f, size.height * 2)),
        engine::CallFunc::create([this] { removeFromParent(); })));
}

}  // namespace Tavrino
