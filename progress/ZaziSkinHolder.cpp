/*
 * Keeps the list of ball skins and mirrors in the user data store which of them are owned and
 * which one is worn. Skins must be added before restore() runs, because it walks only the skins
 * already in the list. Later changes are written back by setCurrentSkin and updateZaziSkinData,
 * which both flush the store.
 */
#include "progress/ZaziSkinHolder.h"

#include <utility>

#include "progress/UserDataHandler.h"
#include "progress/ZaziSkin.h"

namespace Tavrino {

namespace {

ZaziSkinHolder* overridingHolder = nullptr;

}  // namespace

// Overrides nest, each remembering the holder before it, so they must end in the reverse order of
// their creation.
ZaziSkinHolder::Override::Override(ZaziSkinHolder& holder) : previous_(overridingHolder) {
    overridingHolder = &holder;
}

ZaziSkinHolder::Override::~Override() { overridingHolder = previous_; }

ZaziSkinHolder& ZaziSkinHolder::getInstance() {
    if (overridingHolder) return *overridingHolder;
    static ZaziSkinHolder instance;
    return instance;
}

// Defined here, where ZaziSkin is a complete type, because the unique_ptrs in kept_ need that to
// delete the skins.
ZaziSkinHolder::~ZaziSkinHolder() = default;

void ZaziSkinHolder::keep(std::unique_ptr<ZaziSkin> skin) { kept_.push_back(std::move(skin)); }

void ZaziSkinHolder::addSkin(ZaziSkin* skin) {
    // Nulls are dropped here, so restore() can use each entry unchecked.
    if (skin) skins_.push_back(skin);
}

void ZaziSkinHolder::addSkins(const std::vector<ZaziSkin*>& skins) {
    for (ZaziSkin* skin : skins) addSkin(skin);
}

// Null clears the choice, and getCurrentSkin then falls back to the default skin.
void ZaziSkinHolder::setCurrentSkin(ZaziSkin* skin) {
    currentSkin_ = skin;
    UserDataHandler& data = UserDataHandler::getInstance();
    data.setString(CURRENT_ZAZI_KEY, skin ? skin->getName() : std::string());
    // The player chose in the store and may quit at once: the choice must survive a kill.
    data.flush();
}

void ZaziSkinHolder::restore() {
    const UserDataHandler& data = UserDataHandler::getInstance();
    const std::string current = data.getString(CURRENT_ZAZI_KEY, "");
    for (ZaziSkin* skin : skins_) {
        // A skin already opened in memory passes without a stored mark, so it can still become the
        // current one.
        if (!skin->getOpened() && data.getInt(formatSkinOpened(skin->getName()), 0, UserDataHandler::SHIFT) != 1) {
            continue;
        }
        skin->setOpened(true);
        if (skin->getName() == current) currentSkin_ = skin;
    }
}

void ZaziSkinHolder::updateZaziSkinData(ZaziSkin* skin) {
    if (!skin || !skin->getOpened()) return;
    UserDataHandler& data = UserDataHandler::getInstance();
    data.setInt(formatSkinOpened(skin->getName()), 1, UserDataHandler::SHIFT);
    // The money for the skin is already taken and flushed: the skin must be as durable.
    data.flush();
}

std::string ZaziSkinHolder::formatSkinOpened(const std::string& name) {
    return UserDataHandler::defaultFormat(UserDataHandler::defaultFormat(ZAZI_KEY, name), OPENED_KEY);
}

}  // namespace Tavrino
