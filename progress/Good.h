#pragma once

#include <string>

namespace Tavrino {

class Perk;
class ZaziSkin;

namespace Good {

/// One entry of the in-game store as its cells show it: what it costs, how many the player
/// holds and what it is called. The store makes one per entry and owns it for the life of the
/// screen; the holders keep the goods themselves.
class GoodInfo {
public:
    /// Suffixes of the localisation keys NAME_name and NAME_desc.
    static constexpr const char* NAME_KEY = "name";
    static constexpr const char* DESC_KEY = "desc";

    /// A skin's entry: amount 1 when the player owns it, else 0.
    static GoodInfo forSkin(const ZaziSkin& skin);
    /// A perk's entry: amount is the uses held.
    static GoodInfo forPerk(const Perk& perk);

    int getPrice() const { return price; }
    void setPrice(int value) { price = value; }
    int getAmount() const { return amount; }
    void setAmount(int value) { amount = value; }
    /// Whether the good can be held more than once (perks).
    bool isStackable() const { return stackable; }
    void setStackable(bool value) { stackable = value; }
    bool isAbleToBuy() const { return ableToBuy; }
    void setAbleToBuy(bool value) { ableToBuy = value; }
    const std::string& getName() const { return name; }
    void setName(const std::string& value) { name = value; }

    /// NAME_name: the good's name in the goods bundle.
    std::string getNameKey() const;
    /// NAME_desc: the good's description in the goods bundle.
    std::string getDescriptionKey() const;

private:
    int price = 0;
    int amount = 1;
    bool stackable = true;
    bool ableToBuy = true;
    std::string name;
};

}  // namespace Good

}  // namespace Tavrino
