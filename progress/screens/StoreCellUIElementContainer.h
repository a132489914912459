#pragma once

#include <functional>
#include <string>

#include "progress/screens/StoreGoodsEntry.h"
#include "shell/ui/UIElementContainer.h"

namespace Tavrino {

class CommonButton;

/// A ball skin's cell in the store's grid: the ball drawn in the middle and, below it, a
/// yellow button with the price and a coin while the skin is not owned, an orange "Choose"
/// once it is, and "In use" with a tick on the cell of the skin the ball wears.
class StoreCellUIElementContainer : public UIElementContainer, public StoreGoodsEntry {
public:
    static constexpr const char* COIN_IMAGE = "graphics/common/coin-ui.png";

    /// A cell of real size `size` at `scale` for the record (not kept), with `icon` (the drawn
    /// skin) as its picture; `flag` changes nothing in a cell.
    static StoreCellUIElementContainer* createContainer(const engine::Size& size, float scale,
                                                        const Good::GoodInfo* record, bool flag, engine::Node* icon);
    using UIElementContainer::setup;
    virtual void setup(const engine::Size& size, float scale, const Good::GoodInfo* record, bool flag,
                       engine::Node* icon);
    /// Shows the record's button again: the price, or "Choose" once owned.
    using UIElementContainer::init;
    using UIElementContainer::update;
    void update(const Good::GoodInfo* record) override;
    /// Replaces the button with the one for the record.
    virtual void addButton(const Good::GoodInfo* record);
    /// Whether the ball wears this skin: the tick, and the button says so.
    void setWorn(bool worn);
    bool isWorn() const { return worn_; }
    /// A cell shows its price on its button: nothing to do.
    void setFormattedPrice(const std::string& price) override;
    void setClickListener(std::function<void()> listener) override;

    CommonButton* getButton() const { return button_; }

private:
    static StoreCellUIElementContainer* create();

    CommonButton* button_ = nullptr;
    /// The record of the button; the store owns it for as long as the cell lives.
    const Good::GoodInfo* record_ = nullptr;
    bool worn_ = false;
    std::function<void()> clickListener_;
};

}  // namespace Tavrino
