/*
 * Lays out a wide row for one good: the base container gives frame and picture, then name,
 * description, price and a buy button are placed by hand. setup has to run before the other
 * methods have anything to change; with a null record it stops after the frame, and update and
 * setFormattedPrice then find null labels and do nothing. Horizontal offsets are multiplied by the
 * scale factor and heights are mostly fractions of the row's own. A click runs the stored
 * listener, and the purchase itself is left to the owner.
 */
#include "progress/screens/StoreWideUIElementContainer.h"

#include <algorithm>
#include <string>
#include <utility>

#include "engine/scene/Label.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Text.h"
#include "progress/Good.h"
#include "progress/screens/ContainerTexts.h"
#include "services/I18N.h"
#include "shell/ui/CommonButton.h"
#include "shell/ui/CompositeLabel.h"
#include "shell/ui/TTUSizing.h"
#include "shell/ui/TextColors.h"
#include "simulation/TTU.h"

namespace Tavrino {

using engine::Color3B;
using engine::Size;
using engine::Vec2;

namespace {

const Color3B HEADER_COLOR = TextColors::INK;
const Color3B DESCRIPTION_COLOR = TextColors::DESCRIPTION_INK;
const Size BUTTON_SIZE(310, 90);
constexpr float HEADER_FONT_SIZE = 18;
constexpr float PRICE_FONT_SIZE = 24;
constexpr float BOTTOM_MARGIN = 5;
/// The widths the price may take beside a coin, without one, and once formatted.
constexpr float PRICE_BUDGET_WITH_COIN = 120;
constexpr float PRICE_BUDGET_ALONE = 160;
constexpr float FORMATTED_PRICE_BUDGET = 150;

}  // namespace

StoreWideUIElementContainer* StoreWideUIElementContainer::create() {
    return engine::createNode<StoreWideUIElementContainer>();
}

StoreWideUIElementContainer* StoreWideUIElementContainer::createContainer(const Size& size, float scale,
                                                                          const Good::GoodInfo* record, bool showCoin,
                                                                          engine::Node* image, bool showAmount) {
    StoreWideUIElementContainer* row = create();
    if (row) row->setup(size, scale, record, showCoin, image, showAmount);
    return row;
}

std::string StoreWideUIElementContainer::headerText(const Good::GoodInfo& record) const {
    const std::string name = ContainerTexts::localized(Loc::I18N::GOODS, record.getNameKey());
    if (!showAmount_) return name;
    // The pattern comes from the common texts and the name from the goods texts, so the
    // translation decides where the amount stands.
    return Loc::I18N::getInstance().get(Loc::I18N::COMMON).format("AmountKey", name, record.getAmount());
}

void StoreWideUIElementContainer::setup(const Size& size, float scale, const Good::GoodInfo* record, bool showCoin,
                                        engine::Node* image, bool showAmount) {
    // Stored before the header is written, as headerText reads it, and kept so that update knows
    // whether the header holds an amount.
    showAmount_ = showAmount;
    // Stackable goods get no tick however many are held; with showAmount set, the header gives
    // their number instead.
    const bool tick = record && !record->isStackable() && record->getAmount() > 0;
    UIElementContainer::setup(size, scale, ContainerType::BORDER, image, size.height - 55, tick, true);
    if (!record) return;

    const float u = getScaleFactor();
    const Size& content = getContentSize();
    using namespace ContainerTexts;
    // Larger texts grow up into the room over the name and the price, clear of the description
    // and the button below them.
    header_ = addLine(this, headerText(*record), HEADER_FONT_SIZE * u, HEADER_COLOR, Vec2(0, 0.5f),
                      Vec2(150 * u, content.height * 0.7f + TTU::getTextGrowth(HEADER_FONT_SIZE * u) / 2));
    // The description reaches down to the row's bottom margin; a long one at a large text size
    // is drawn smaller to stay in it.
    description_ = addParagraph(this, localized(Loc::I18N::GOODS, record->getDescriptionKey()), 15 * u,
                                DESCRIPTION_COLOR, Size((size.width - 320) * u, content.height * 0.6f - BOTTOM_MARGIN * u),
                                Vec2(150 * u, content.height * 0.6f));
    if (description_) description_->getVirtualRenderer()->setOverflow(engine::Label::Overflow::SHRINK);

    // Price and coin are raised by the same growth, so they stay level with each other at larger
    // text sizes.
    const float priceRaise = TTU::getTextGrowth(PRICE_FONT_SIZE * u);
    Vec2 pricePlace(content.width - 160 * u, content.height * 0.725f + priceRaise);
    float budget = PRICE_BUDGET_ALONE;
    if (showCoin) {
        engine::ImageView* coin = engine::ImageView::create(COIN_IMAGE);
        TTU::setProportionalHeight(coin, 75);
        coin->setAnchorPoint(Vec2(0, 0.5f));
        coin->setPosition(Vec2(content.width - 152.5f * u, content.height * 0.7f + priceRaise));
        addChild(coin);
        // The coin stands at 0.7 of the height, so adding 0.025 gives 0.725, the height the price
        // has without a coin. Across, the place is 152.5 - 40 = 112.5 scaled units before the
        // right edge.
        pricePlace = Vec2(coin->getPositionX() + 40 * u, coin->getPositionY() + content.height * 0.025f);
        budget = PRICE_BUDGET_WITH_COIN;
    }
    price_ = addMoney(this, std::to_string(record->getPrice()), PRICE_FONT_SIZE * u, pricePlace);
    fitPrice(budget);

    const float k = TTU::getInterfaceScale();
    button_ = CommonButton::createButton(BUTTON_SIZE, localized(Loc::I18N::COMMON, "Buy"), k,
                                         CommonButton::Color::YELLOW, nullptr, 0, CommonButton::PreferredBound::HEIGHT,
                                         true);
    if (!button_) return;
    if (button_->getLabel()) button_->setLabelCoeff(1.3f);
    button_->setAnchorPoint(Vec2(0, 0.5f));
    button_->setPosition(Vec2(content.width - 160 * u, content.height * 0.35f));
    button_->addClickEventListener([this](engine::Widget*) {
        if (clickListener_) clickListener_();
    });
    addChild(button_);
}

// Rewrites the header alone. The button stays the same object, so a keyboard focus resting on it
// is not disturbed.
void StoreWideUIElementContainer::update(const Good::GoodInfo* record) {
    if (showAmount_ && record && header_) header_->setString(headerText(*record));
}

void StoreWideUIElementContainer::setFormattedPrice(const std::string& price) {
    // There is no price label until setup has run with a record, and fitPrice reads the label
    // without a check.
    if (!price_) return;
    price_->setString(price);
    fitPrice(FORMATTED_PRICE_BUDGET);
}

// Squeezes the label in width alone and never widens it. With a scale factor of 2 and a budget of
// 120 there are 240 units: a text 300 wide gets 0.8, while one 200 wide would get 1.2 and is held
// at 1. A width of 0 gets 1, which avoids dividing by zero. The scale is worked out from the
// present text without regard to the last scale, so a short price after a long one returns to full
// width.
void StoreWideUIElementContainer::fitPrice(float budget) {
    const float width = price_->getContentSize().width;
    price_->setScaleX(width > 0 ? std::min(getScaleFactor() * budget / width, 1.0f) : 1.0f);
}

void StoreWideUIElementContainer::setClickListener(std::function<void()> listener) {
    clickListener_ = std::move(listener);
}

}  // namespace Tavrino
