#pragma once

#include "progress/Perk.h"

namespace Tavrino {

/// The stored part of a perk: uses held, their default and the price.
class PerkImpl : public Perk {
public:
    int getAmount() const override { return amount; }
    int getDefaultAmount() const override { return defaultAmount; }
    void setAmount(int value) override { amount = value; }
    int getPrice() const override { return price; }
    void setPrice(int value) override { price = value; }

    /// Stores the uses held, durably.
    void update();

protected:
    int amount = 0;
    int defaultAmount = 0;
    int price = 0;
};

}  // namespace Tavrino
