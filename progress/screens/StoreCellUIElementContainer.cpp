/*
 * Builds a picture cell with one button that follows the state of its good: the price while it is
 * not owned, otherwise a text for choosing it or for being in use. The factory runs setup, which
 * lays out frame and picture and then passes the record to addButton. A later update also goes
 * through addButton and makes the button anew from the record's current amount, while setWorn
 * rewrites the text in place. Clicks go to the listener the owner has set; the cell changes no
 * record itself.
 */
#include "progress/screens/StoreCellUIElementContainer.h"

#include <string>
#include <utility>

#include "engine/ui/ImageView.h"
#include "progress/Good.h"
#include "progress/screens/ContainerTexts.h"
#include "services/I18N.h"
#include "shell/ui/CommonButton.h"
#include "shell/ui/TTUSizing.h"
#include "simulation/TTU.h"

namespace Tavrino {

using engine::Size;
using engine::Vec2;

namespace {

/// The button of an owned skin: "In use" on the one the ball wears, "Choose" on the others.
std::string ownedSkinText(bool worn) { return ContainerTexts::localized(Loc::I18N::COMMON, worn ? "InUse" : "Choose"); }

}  // namespace

StoreCellUIElementContainer* StoreCellUIElementContainer::create() {
    return engine::createNode<StoreCellUIElementContainer>();
}

StoreCellUIElementContainer* StoreCellUIElementContainer::createContainer(const Size& size, float scale,
                                                                          const Good::GoodInfo* record, bool flag,
                                                                          engine::Node* icon) {
    StoreCellUIElementContainer* cell = create();
    if (cell) cell->setup(size, scale, record, flag, icon);
    return cell;
}

void StoreCellUIElementContainer::setup(const Size& size, float scale, const Good::GoodInfo* record, bool,
                                        engine::Node* icon) {
    // An owned good that does not stack starts with the tick, worn or not; setWorn then replaces
    // it with the worn state, so call setWorn after setup.
    const bool tick = record && !record->isStackable() && record->getAmount() > 0;
    setIconDirection(IconDirection::CENTER);
    setCenterPadding(30);
    UIElementContainer::setup(size, scale, ContainerType::BORDER, icon, size.width - 50, tick, true);
    addButton(record);
}

void StoreCellUIElementContainer::update(const Good::GoodInfo* record) { addButton(record); }

void StoreCellUIElementContainer::setWorn(bool worn) {
    setOkIconEnabled(worn);
    worn_ = worn;
    // The same button says it: the keyboard's focus stays where it is.
    if (button_ && record_ && record_->getAmount() >= 1) button_->setText(ownedSkinText(worn));
}

void StoreCellUIElementContainer::addButton(const Good::GoodInfo* record) {
    // Kept so that setWorn can read the amount later. A null record takes the button away and
    // leaves the cell without one.
    record_ = record;
    if (button_) {
        button_->removeFromParent();
        button_ = nullptr;
    }
    if (!record) return;
    const float k = TTU::getInterfaceScale();
    const Size& content = getContentSize();
    const Size buttonSize(content.width - 70, 90);
    if (record->getAmount() < 1) {
        engine::ImageView* coin = engine::ImageView::create(COIN_IMAGE);
        button_ = CommonButton::createButton(buttonSize, std::to_string(record->getPrice()), k,
                                             CommonButton::Color::YELLOW, coin, 60,
                                             CommonButton::PreferredBound::HEIGHT, true);
    } else {
        // During the first setup worn_ is still false, so an owned skin reads "Choose" until
        // setWorn is called; a later rebuild uses the remembered state.
        button_ = CommonButton::createButton(buttonSize, ownedSkinText(worn_), k,
                                             CommonButton::Color::ORANGE, nullptr, 0,
                                             CommonButton::PreferredBound::HEIGHT, true);
    }
    if (!button_) return;
    if (button_->getLabel()) button_->setLabelCoeff(1.3f);
    button_->setAnchorPoint(Vec2(0.5f, 0));
    button_->setPosition(Vec2(content.width * 0.5f, content.height * 0.1f));
    // The listener is looked up at the click, so it can be set after the button exists and also
    // serves a button made later by update.
    button_->addClickEventListener([this](engine::Widget*) {
        if (clickListener_) clickListener_();
    });
    addChild(button_);
}

void StoreCellUIElementContainer::setFormattedPrice(const std::string&) {}

void StoreCellUIElementContainer::setClickListener(std::function<void()> listener) {
    clickListener_ = std::move(listener);
}

}  // namespace Tavrino
