#pragma once

#include <string>

namespace Tavrino {

class RendererListener;

/// A consumable boost, bought one use at a time in the store and spent during play. Perks are
/// made at start-up and live for the whole process.
class Perk {
public:
    virtual ~Perk() = default;

    /// Identifies the perk in storage, localisation and the store.
    virtual const std::string& getName() const = 0;
    /// The image of its button and store entry.
    virtual const std::string& getIcon() const = 0;
    /// Uses the perk in the running level; false tells the heads-up display to drop the perk's
    /// button.
    virtual bool activate(RendererListener* renderer) = 0;
    /// Uses held.
    virtual int getAmount() const = 0;
    /// Uses held before the player ever bought one.
    virtual int getDefaultAmount() const = 0;
    virtual void setAmount(int amount) = 0;
    /// Price of one use in money.
    virtual int getPrice() const = 0;
    virtual void setPrice(int price) = 0;
    /// Forgets what happened in the previous level; the heads-up display calls it when it sets
    /// up the perk's button.
    virtual void init() = 0;
};

}  // namespace Tavrino
