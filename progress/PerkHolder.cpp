/*
 * Keeps the list of perks and the current one, and moves the uses held between the perks and the
 * user data store. Perks have to be added before `restore`, which walks the list as it stands;
 * later changes to a perk's amount reach the store through `updatePerkData`.
 */
#include "progress/PerkHolder.h"

#include <algorithm>
#include <utility>

#include "progress/Perk.h"
#include "progress/UserDataHandler.h"

namespace Tavrino {

namespace {

PerkHolder* overridingHolder = nullptr;

}  // namespace

// Overrides nest: each remembers the one before it, so they must be destroyed in the reverse order
// of their creation.
PerkHolder::Override::Override(PerkHolder& holder) : previous_(overridingHolder) { overridingHolder = &holder; }

PerkHolder::Override::~Override() { overridingHolder = previous_; }

PerkHolder& PerkHolder::getInstance() {
    if (overridingHolder) return *overridingHolder;
    static PerkHolder instance;
    return instance;
}

// Defined here, where `Perk` is a complete type, because destroying `kept_` deletes perks.
PerkHolder::~PerkHolder() = default;

void PerkHolder::keep(std::unique_ptr<Perk> perk) { kept_.push_back(std::move(perk)); }

void PerkHolder::addPerk(Perk* perk) {
    if (perk) perks_.push_back(perk);
}

void PerkHolder::addPerks(const std::vector<Perk*>& perks) {
    for (Perk* perk : perks) addPerk(perk);
}

void PerkHolder::setCurrentPerk(Perk* perk) {
    currentPerk_ = perk;
    UserDataHandler::getInstance().setString(CURRENT_PERK_KEY, perk ? perk->getName() : std::string());
}

void PerkHolder::restore() {
    const UserDataHandler& data = UserDataHandler::getInstance();
    const std::string current = data.getString(CURRENT_PERK_KEY, "");
    for (Perk* perk : perks_) {
        // A damaged entry never gives a perk fewer than no uses.
        const int stored =
            data.getInt(formatPerkAmount(perk->getName()), perk->getDefaultAmount(), UserDataHandler::SHIFT);
        perk->setAmount(std::max(0, stored));
        if (perk->getName() == current) currentPerk_ = perk;
    }
}

void PerkHolder::updatePerkData(Perk* perk) {
    if (!perk) return;
    UserDataHandler& data = UserDataHandler::getInstance();
    // Key and rotation must match those in `restore`, or the amount reads back as another number.
    data.setInt(formatPerkAmount(perk->getName()), perk->getAmount(), UserDataHandler::SHIFT);
    data.flush();
}

std::string PerkHolder::formatPerkAmount(const std::string& name) {
    return UserDataHandler::defaultFormat(UserDataHandler::defaultFormat(PERK_KEY, name), AMOUNT_KEY);
}

}  // namespace Tavrino
