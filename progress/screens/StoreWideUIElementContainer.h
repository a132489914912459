#pragma once

#include <functional>
#include <string>

#include "progress/screens/StoreGoodsEntry.h"
#include "shell/ui/UIElementContainer.h"

namespace engine {
class Text;
}

namespace Tavrino {

class CommonButton;
class CompositeLabel;

/// A perk's row in the store, above the grid of skins: its picture, its name (with the amount
/// held), its description, its price beside a coin and a "Buy" button.
class StoreWideUIElementContainer : public UIElementContainer, public StoreGoodsEntry {
public:
    static constexpr const char* COIN_IMAGE = "graphics/common/coin-ui.png";

    /// A row of real size `size` at `scale` for the record (not kept), with `image` as its
    /// picture; `showCoin` puts a coin before the price, `showAmount` the amount held in the
    /// header.
    static StoreWideUIElementContainer* createContainer(const engine::Size& size, float scale,
                                                        const Good::GoodInfo* record, bool showCoin,
                                                        engine::Node* image, bool showAmount);
    using UIElementContainer::setup;
    virtual void setup(const engine::Size& size, float scale, const Good::GoodInfo* record, bool showCoin,
                       engine::Node* image, bool showAmount);
    /// With the amount shown, writes the header again from the record.
    using UIElementContainer::init;
    using UIElementContainer::update;
    void update(const Good::GoodInfo* record) override;
    /// Shows `price` as the price, narrowed to fit its place.
    void setFormattedPrice(const std::string& price) override;
    void setClickListener(std::function<void()> listener) override;

    engine::Text* getHeader() const { return header_; }
    engine::Text* getDescription() const { return description_; }
    CompositeLabel* getPriceLabel() const { return price_; }
    CommonButton* getButton() const { return button_; }

private:
    static StoreWideUIElementContainer* create();
    std::string headerText(const Good::GoodInfo& record) const;
    /// Narrows the price so it takes at most `budget` real units.
    void fitPrice(float budget);

    engine::Text* header_ = nullptr;
    engine::Text* description_ = nullptr;
    CompositeLabel* price_ = nullptr;
    CommonButton* button_ = nullptr;
    bool showAmount_ = false;
    std::function<void()> clickListener_;
};

}  // namespace Tavrino
