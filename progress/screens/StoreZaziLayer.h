#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "progress/screens/CommonStoreLayer.h"

namespace engine {
class Node;
}

namespace Tavrino {

class AbstractListWindow;
class Perk;
class StoreWideUIElementContainer;
class ZaziSkin;

/// The in-game store: one scrolling window with a row per perk above a grid of every ball
/// skin, three to a row, in store order. A skin not owned is bought after a confirmation, an
/// owned one is chosen for the ball; a perk use can always be bought again. Goods are bought
/// through `GoodsPurchase`, which takes the money with `UserDataHandler::performPurchase`; a
/// choice too dear shows a phrase about missing money instead of the confirmation. Every entry's button can be reached with the keyboard and
/// a controller.
class StoreZaziLayer : public CommonStoreLayer {
public:
    /// The window's size on a landscape screen (see ListScreenLayout).
    static constexpr float WINDOW_WIDTH = 710;
    static constexpr float WINDOW_HEIGHT = 640;
    static constexpr float CELL_WIDTH = 180;
    static constexpr float CELL_HEIGHT = 230;
    static constexpr int COLUMNS = 3;
    static constexpr float COLUMN_PITCH = 200;
    static constexpr float ROW_PITCH = 250;
    static constexpr float PERK_WIDTH = 580;
    static constexpr float PERK_HEIGHT = 140;
    /// The band each perk row takes above the grid.
    static constexpr float PERK_PITCH = 150;
    /// The list's left margin.
    static constexpr float LEFT_MARGIN = 55;

    static StoreZaziLayer* create();
    bool init() override;

    /// A skin's cell with its goods record (owned by the store).
    virtual engine::Node* getNodeForGood(ZaziSkin* skin, Good::GoodInfo* record);
    /// A perk's row with its goods record (owned by the store).
    virtual engine::Node* getNodeForPerk(Perk* perk, Good::GoodInfo* record);
    /// The pending purchase is paid and its good given (the skin owned, or the perk's use
    /// added): its entry shows it.
    void internalPurchaseSuccess(int price, void* context) override;
    /// Called once when the store is dismissed, after its slide-out has begun.
    virtual void setCloseCallback(std::function<void()> callback);

    /// Slides out, removes the screen and calls the close callback.
    void hideScreen() override;
    using CommonStoreLayer::hideScreen;

    AbstractListWindow* getListWindow() const { return listWindow_; }
    const std::vector<StoreCellUIElementContainer*>& getSkinCells() const { return skinCells_; }
    const std::vector<StoreWideUIElementContainer*>& getPerkRows() const { return perkRows_; }
    /// Where the window rests once it has come down.
    engine::Vec2 getRestPosition() const;

    /// Keeps the window at its place on the new screen.
    void onVisibleSizeChanged(const engine::Size& visibleSize) override;

private:
    void onSkinPicked(StoreCellUIElementContainer* cell, Good::GoodInfo* record, ZaziSkin* skin);
    void onPerkPicked(StoreWideUIElementContainer* row, Good::GoodInfo* record, Perk* perk);
    /// The confirmation for a good the money covers; "Yes" buys it.
    void confirmPurchase(const char* questionKey, PendingKind kind, StoreGoodsEntry* entry, Good::GoodInfo* record,
                         std::function<void()> buy);

    AbstractListWindow* listWindow_ = nullptr;
    std::vector<std::unique_ptr<Good::GoodInfo>> records_;
    std::vector<StoreCellUIElementContainer*> skinCells_;
    std::vector<StoreWideUIElementContainer*> perkRows_;
    std::function<void()> closeCallback_;
};

}  // namespace Tavrino
