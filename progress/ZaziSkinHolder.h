#pragma once

#include <memory>
#include <string>
#include <vector>

namespace Tavrino {

class ZaziSkin;

/// The ball skins in store order, which of them the player owns and which one the ball wears.
/// Ownership only grows. Kept in the user data store:
///   zazi_NAME_opened   int, rotation SHIFT, 1 for an owned skin
///   "zazi_current_key" string, the current skin's name
class ZaziSkinHolder {
public:
    static constexpr const char* ZAZI_KEY = "zazi";
    static constexpr const char* OPENED_KEY = "opened";
    static constexpr const char* CURRENT_ZAZI_KEY = "zazi_current_key";

    /// While it exists, `getInstance()` gives another holder (tests fill one of their own).
    class Override {
    public:
        explicit Override(ZaziSkinHolder& holder);
        ~Override();
        Override(const Override&) = delete;
        Override& operator=(const Override&) = delete;

    private:
        ZaziSkinHolder* previous_;
    };

    /// The game's holder, made on first use, or the holder of the innermost `Override`.
    static ZaziSkinHolder& getInstance();

    ZaziSkinHolder() = default;
    ~ZaziSkinHolder();
    ZaziSkinHolder(const ZaziSkinHolder&) = delete;
    ZaziSkinHolder& operator=(const ZaziSkinHolder&) = delete;

    /// Appends; the skin is not owned unless it is also given to `keep`.
    void addSkin(ZaziSkin* skin);
    void addSkins(const std::vector<ZaziSkin*>& skins);
    /// Makes the holder own a skin it was given, for as long as the holder lives.
    void keep(std::unique_ptr<ZaziSkin> skin);
    /// A copy of the list, in the order added.
    std::vector<ZaziSkin*> getSkins() const { return skins_; }

    /// The skin worn when no current one is chosen.
    void setDefaultSkin(ZaziSkin* skin) { defaultSkin_ = skin; }
    /// Makes the skin current and stores its name, durably.
    void setCurrentSkin(ZaziSkin* skin);
    /// The current skin, or the default skin when none is chosen (null before either is set).
    ZaziSkin* getCurrentSkin() const { return currentSkin_ ? currentSkin_ : defaultSkin_; }

    /// Marks every skin stored as owned, and makes the stored current skin current when it is
    /// owned. Never un-owns a skin.
    void restore();
    /// Stores an owned skin as owned, durably; a skin not owned is left alone.
    void updateZaziSkinData(ZaziSkin* skin);

    /// zazi_NAME_opened.
    static std::string formatSkinOpened(const std::string& name);

private:
    std::vector<ZaziSkin*> skins_;
    ZaziSkin* currentSkin_ = nullptr;
    ZaziSkin* defaultSkin_ = nullptr;
    std::vector<std::unique_ptr<ZaziSkin>> kept_;
};

}  // namespace Tavrino
