/*
 * Runs the store screen: a band of perk rows above a grid of skins, in one scrolling window. init
 * makes a goods record for each skin and perk, and the record is shared by its entry, the click
 * handler and the purchase. A pick either puts on an owned skin or, if the price can be paid,
 * opens a question; a "Yes" starts the purchase with this layer as its receiver.
 * internalPurchaseSuccess then brings the record up to date and has the entry show it again. The
 * pending fields link these steps, so they must be set before a purchase starts.
 */
#include "progress/screens/StoreZaziLayer.h"

#include <string>
#include <utility>

#include "engine/core/RefPtr.h"
#include "engine/ui/FocusNavigator.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/ScrollView.h"
#include "progress/ZaziSkin.h"
#include "presentation/ZaziSkinDrawer.h"
#include "progress/Good.h"
#include "progress/GoodsPurchase.h"
#include "progress/Perk.h"
#include "progress/PerkHolder.h"
#include "progress/ZaziSkinHolder.h"
#include "progress/screens/ContainerTexts.h"
#include "progress/screens/ListScreenLayout.h"
#include "progress/screens/StoreCellUIElementContainer.h"
#include "progress/screens/StoreWideUIElementContainer.h"
#include "shell/ui/CommonButton.h"
#include "services/I18N.h"
#include "shell/ui/AbstractListWindow.h"
#include "shell/ui/ConfirmationWindow.h"
#include "shell/ui/TTUSizing.h"
#include "simulation/TTU.h"

namespace Tavrino {

using engine::Size;
using engine::Vec2;

namespace {

/// The question for a price, as the texts word it ("Buy this zazi for {}?" with "{} coins").
std::string purchaseQuestion(const char* questionKey, int price) {
    // The price gets its own wording first and the result goes into the question: 50 becomes "50
    // coins", then "Buy this zazi for 50 coins?".
    const Loc::I18NBundle& texts = Loc::I18N::getInstance().get(Loc::I18N::COMMON);
    return texts.format(questionKey, texts.format("ZaziFormat", price));
}

}  // namespace

StoreZaziLayer* StoreZaziLayer::create() { return engine::createNode<StoreZaziLayer>(); }

bool StoreZaziLayer::init() {
    if (!CommonStoreLayer::init()) return false;
    listWindow_ = ListScreenLayout::makeWindow(getContentSize(), Size(WINDOW_WIDTH, WINDOW_HEIGHT), ContainerTexts::localized(Loc::I18N::COMMON, "ZaziStoreName"));
    if (!listWindow_) return false;

    ZaziSkinHolder& skins = ZaziSkinHolder::getInstance();
    ZaziSkin* current = skins.getCurrentSkin();
    std::vector<engine::Node*> cells;
    for (ZaziSkin* skin : skins.getSkins()) {
        // Each record has its own allocation, so the raw pointers given to cells and click
        // handlers stay valid while records_ grows.
        records_.push_back(std::make_unique<Good::GoodInfo>(Good::GoodInfo::forSkin(*skin)));
        // The price has to be set before the cell is built, because the cell writes it on its
        // button during setup.
        records_.back()->setPrice(GoodsPurchase::priceOf(*skin));
        auto* cell = dynamic_cast<StoreCellUIElementContainer*>(getNodeForGood(skin, records_.back().get()));
        // A skin without a cell stays out of the node list too, so the grid closes up and leaves
        // no gap.
        if (!cell) continue;
        cells.push_back(cell);
        skinCells_.push_back(cell);
        if (skin == current) selectedCell_ = cell;
    }

    const std::vector<Perk*> perks = PerkHolder::getInstance().getPerks();
    const float perkBand = perks.size() * PERK_PITCH;
    const float width = listWindow_->getContentSize().width;
    // Rounds up so that a part-filled last row has room: with 4 columns, 9 cells give (9 + 3) / 4
    // = 3 rows, 8 cells give 11 / 4 = 2, and no cells give 0.
    const int gridRows = (static_cast<int>(cells.size()) + COLUMNS - 1) / COLUMNS;
    listWindow_->setInnerSize(Size(width, perkBand + 90 + gridRows * ROW_PITCH));
    const float innerHeight = listWindow_->getInnerSize().height;
    // Places cells from the top left, row by row: with 4 columns, cell 5 falls in column 1 of row
    // 1, both counted from 0. Subtracting the perk band starts the grid below the perks. The two
    // locals are captured by value because the window keeps this function and may call it after
    // init has returned.
    listWindow_->setNodePlacementCreator([innerHeight, perkBand](int i) {
        return Vec2(LEFT_MARGIN + (i % COLUMNS) * COLUMN_PITCH,
                    innerHeight - 80 - perkBand - 80 - (i / COLUMNS) * ROW_PITCH);
    });
    listWindow_->setNodes(cells);
    listWindow_->setup();

    for (std::size_t i = 0; i < perks.size(); ++i) {
        records_.push_back(std::make_unique<Good::GoodInfo>(Good::GoodInfo::forPerk(*perks[i])));
        records_.back()->setPrice(GoodsPurchase::priceOf(*perks[i]));
        auto* row = dynamic_cast<StoreWideUIElementContainer*>(getNodeForPerk(perks[i], records_.back().get()));
        if (!row) continue;
        // Each perk takes its own band, the first at the top.
        row->setPosition(Vec2(LEFT_MARGIN, innerHeight - 80 - i * PERK_PITCH));
        // Perk rows are not among the window's nodes, so the grid placement does not cover them;
        // they go straight into the scrolled content at their own positions.
        listWindow_->getScroll()->addChild(row);
        perkRows_.push_back(row);
    }

    // The keyboard's order is the screen's: the perks, then the skins row by row.
    for (StoreWideUIElementContainer* row : perkRows_) {
        if (row->getButton()) getFocus()->addWidget(row->getButton());
    }
    for (StoreCellUIElementContainer* cell : skinCells_) {
        if (cell->getButton()) getFocus()->addWidget(cell->getButton());
    }

    setWindow(listWindow_);
    // It comes down from just above the screen, not from far above.
    listWindow_->setPosition(Vec2(getContentSize().width * 0.5f, getContentSize().height));
    showScreen(getRestPosition());
    return true;
}

engine::Node* StoreZaziLayer::getNodeForGood(ZaziSkin* skin, Good::GoodInfo* record) {
    engine::Node* icon = ZaziSkinDrawer(skin).toNode(Vec2(0.5f, 0.5f));
    StoreCellUIElementContainer* cell = StoreCellUIElementContainer::createContainer(
        Size(CELL_WIDTH, CELL_HEIGHT), TTU::getInterfaceScale() * 1.5f, record, false, icon);
    if (!cell) return nullptr;
    cell->setAnchorPoint(Vec2(0, 0.5f));
    cell->setWorn(skin == ZaziSkinHolder::getInstance().getCurrentSkin());
    cell->setClickListener([this, cell, record, skin] { onSkinPicked(cell, record, skin); });
    return cell;
}

engine::Node* StoreZaziLayer::getNodeForPerk(Perk* perk, Good::GoodInfo* record) {
    engine::ImageView* image = engine::ImageView::create(perk->getIcon());
    TTU::setProportionalHeight(image, 150);
    StoreWideUIElementContainer* row = StoreWideUIElementContainer::createContainer(
        Size(PERK_WIDTH, PERK_HEIGHT), TTU::getInterfaceScale() * 1.5f, record, true, image, true);
    if (!row) return nullptr;
    row->setAnchorPoint(Vec2(0, 0.5f));
    row->setClickListener([this, row, record, perk] { onPerkPicked(row, record, perk); });
    return row;
}

void StoreZaziLayer::onSkinPicked(StoreCellUIElementContainer* cell, Good::GoodInfo* record, ZaziSkin* skin) {
    // An owned skin is put on without payment or question. The mark leaves the old cell before the
    // new one takes it, and picking the worn skin again changes nothing.
    if (record->getAmount() != 0) {
        if (cell == selectedCell_) return;
        if (selectedCell_) selectedCell_->setWorn(false);
        cell->setWorn(true);
        selectedCell_ = cell;
        ZaziSkinHolder::getInstance().setCurrentSkin(skin);
        return;
    }
    // Checked before the question is made, so the player is not asked to confirm a price the
    // balance cannot meet.
    if (!UserDataHandler::getInstance().canAfford(record->getPrice())) {
        internalPurchaseFailed(record->getPrice(), nullptr, Reason::NOT_ENOUGH_MONEY);
        return;
    }
    confirmPurchase("BuyZaziConfirmation", PendingKind::SKIN, cell, record,
                    [this, skin] { GoodsPurchase::buySkin(*skin, *this); });
}

// Holding a perk already makes no difference here: each pick offers one more use, whereas an owned
// skin is never sold again.
void StoreZaziLayer::onPerkPicked(StoreWideUIElementContainer* row, Good::GoodInfo* record, Perk* perk) {
    if (!UserDataHandler::getInstance().canAfford(record->getPrice())) {
        internalPurchaseFailed(record->getPrice(), nullptr, Reason::NOT_ENOUGH_MONEY);
        return;
    }
    confirmPurchase("BuyPerkConfirmation", PendingKind::PERK, row, record,
                    [this, perk] { GoodsPurchase::buyPerkUse(*perk, *this); });
}

void StoreZaziLayer::confirmPurchase(const char* questionKey, PendingKind kind, StoreGoodsEntry* entry,
                                     Good::GoodInfo* record, std::function<void()> buy) {
    setPending(kind, entry, record);
    ConfirmationWindow* question = ConfirmationWindow::create();
    if (!question) return;
    question->setText(purchaseQuestion(questionKey, record->getPrice()));
    // The dialog answers once, so a double click on "Yes" never pays twice.
    question->setSuccessHandler([this, kind, entry, record, buy = std::move(buy)] {
        // The entry asked about is the one paid for, whatever was picked since.
        setPending(kind, entry, record);
        // Comes after setPending, because the purchase is handed this layer and
        // internalPurchaseSuccess reads the pending fields, possibly before this call returns.
        buy();
    });
    addChild(question, 2);
}

// For a pending perk the context must be the bought Perk, since it is cast without a check, and
// its amount is read afresh from it. For a skin the context is tested for null and not used
// further; the amount becomes 1.
void StoreZaziLayer::internalPurchaseSuccess(int, void* context) {
    if (!pendingRecord_ || !context) return;
    // Bought, not chosen: the ball keeps its skin until the player picks this one.
    pendingRecord_->setAmount(pendingKind_ == PendingKind::PERK ? static_cast<Perk*>(context)->getAmount() : 1);
    if (!pendingEntry_) return;
    // A skin cell's button is made anew: the keyboard's focus moves to the new one.
    auto* cell = dynamic_cast<StoreCellUIElementContainer*>(pendingEntry_);
    engine::Widget* oldButton = cell ? cell->getButton() : nullptr;
    // Asked before update, which takes the old button out of the cell; afterwards the cell knows
    // just the new one.
    const bool wasFocused = oldButton && getFocus()->getFocused() == oldButton;
    // The record already has its new amount, so a skin cell turns from its price to "Choose" and a
    // perk row that said 2 now says 3.
    pendingEntry_->update(pendingRecord_);
    // A perk row keeps its button through update, so the focus list needs no change.
    if (!cell) return;
    if (oldButton) getFocus()->removeWidget(oldButton);
    if (!cell->getButton()) return;
    getFocus()->addWidget(cell->getButton());
    if (wasFocused) getFocus()->focus(cell->getButton());
}

void StoreZaziLayer::setCloseCallback(std::function<void()> callback) { closeCallback_ = std::move(callback); }

void StoreZaziLayer::hideScreen() {
    // A repeated call during the slide out ends here, so the close callback is not run a second
    // time.
    if (isHiding()) return;
    CommonStoreLayer::hideScreen();
    if (closeCallback_) closeCallback_();
}

Vec2 StoreZaziLayer::getRestPosition() const {
    // Uses the same window size as init and onVisibleSizeChanged; the three have to agree, or the
    // window would come to rest in a place worked out for another size.
    return ListScreenLayout::forScreen(getContentSize(), Size(WINDOW_WIDTH, WINDOW_HEIGHT)).restPosition;
}

void StoreZaziLayer::onVisibleSizeChanged(const Size& visibleSize) {
    CommonStoreLayer::onVisibleSizeChanged(visibleSize);
    // The hiding state is passed along because a resize can arrive while the window is already on
    // its way out.
    ListScreenLayout::fit(*listWindow_, visibleSize, Size(WINDOW_WIDTH, WINDOW_HEIGHT), isHiding());
}

}  // namespace Tavrino
