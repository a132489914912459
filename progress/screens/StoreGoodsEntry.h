#pragma once

#include <functional>
#include <string>

namespace Tavrino {

namespace Good {
class GoodInfo;
}

/// What the store asks of each of its entries, a skin cell or a perk row: to show a goods
/// record again after a purchase, and to call the store back when the player picks it.
class StoreGoodsEntry {
public:
    virtual ~StoreGoodsEntry() = default;

    /// Shows the record as it is now (after a purchase).
    virtual void update(const Good::GoodInfo* record) = 0;
    /// Replaces the shown price; entries that show none ignore it.
    virtual void setFormattedPrice(const std::string& price) = 0;
    /// Called when the player picks the entry; empty for none.
    virtual void setClickListener(std::function<void()> listener) = 0;
};

}  // namespace Tavrino
