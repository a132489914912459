#pragma once

#include <memory>
#include <string>
#include <vector>

namespace Tavrino {

class Perk;

/// The perks on sale, in store order, and the one the player takes into a level. Amounts and
/// the current perk are kept in the user data store:
///   perk_NAME_amount   int, rotation SHIFT, the perk's default amount when absent
///   "perk_current_key" string, the current perk's name
class PerkHolder {
public:
    static constexpr const char* PERK_KEY = "perk";
    static constexpr const char* AMOUNT_KEY = "amount";
    static constexpr const char* CURRENT_PERK_KEY = "perk_current_key";

    /// While it exists, `getInstance()` gives another holder (tests fill one of their own).
    class Override {
    public:
        explicit Override(PerkHolder& holder);
        ~Override();
        Override(const Override&) = delete;
        Override& operator=(const Override&) = delete;

    private:
        PerkHolder* previous_;
    };

    /// The game's holder, made on first use, or the holder of the innermost `Override`.
    static PerkHolder& getInstance();

    PerkHolder() = default;
    ~PerkHolder();
    PerkHolder(const PerkHolder&) = delete;
    PerkHolder& operator=(const PerkHolder&) = delete;

    /// Appends; the perk is not owned unless it is also given to `keep`.
    void addPerk(Perk* perk);
    void addPerks(const std::vector<Perk*>& perks);
    /// Makes the holder own a perk it was given, for as long as the holder lives.
    void keep(std::unique_ptr<Perk> perk);
    /// A copy of the list, in the order added.
    std::vector<Perk*> getPerks() const { return perks_; }

    /// Makes the perk current and stores its name (not flushed).
    void setCurrentPerk(Perk* perk);
    /// The current perk, or null.
    Perk* getCurrentPerk() const { return currentPerk_; }

    /// Reads every perk's uses and the current perk from the store. A stored name that matches
    /// no perk leaves the current perk as it was.
    void restore();
    /// Stores the perk's uses and flushes.
    void updatePerkData(Perk* perk);

    /// perk_NAME_amount.
    static std::string formatPerkAmount(const std::string& name);

private:
    std::vector<Perk*> perks_;
    Perk* currentPerk_ = nullptr;
    std::vector<std::unique_ptr<Perk>> kept_;
};

}  // namespace Tavrino
