#pragma once

#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Result.h"
#include "engine/platform/Language.h"
#include "services/I18NBundle.h"

namespace Loc {

/// The localisation bundles of the game under small integer ids, loaded once at start-up.
/// Bundles live as long as the registry, so references to them and to their arrays stay valid.
class I18N {
public:
    /// The ids the game loads its bundles under at start-up.
    static constexpr int COMMON = 0;        ///< "data/i18n/common": titles, buttons, confirmations
    static constexpr int GOODS = 1;         ///< "data/i18n/goods"
    static constexpr int ARRAYS = 2;        ///< "data/i18n/arrays": phrases picked at random
    static constexpr int ACHIEVEMENTS = 3;  ///< "data/i18n/achievements"
    static constexpr int CREDITS = 4;       ///< "data/i18n/credits"
    static constexpr int LEVELS = 5;        ///< "data/i18n/levels": level names under the pack's names

    /// The game's registry, made on first use. A separate registry is for tools and tests.
    static I18N& getInstance();

    I18N() = default;
    I18N(const I18N&) = delete;
    I18N& operator=(const I18N&) = delete;

    /// Registers the bundle at `basePath` under `id`, in the player's language unless told
    /// otherwise. An id that is already registered keeps its first bundle. Throws
    /// std::invalid_argument when the default file is missing; the id stays registered with
    /// what could be read, so lookups under it give empty texts instead of failing.
    void loadBundle(int id, const std::string& basePath,
                    const std::string& languageCode = engine::Language::getCurrentCode());
    /// As `loadBundle`, for start-up, where a missing bundle must not stop the game: the failure
    /// "There's no .plist for such path" when the default file was missing, and the id then
    /// holds an empty (or language-only) bundle; otherwise the files that could not be read
    /// (`I18NBundle::Reading`), none when the id was already registered.
    engine::Result<I18NBundle::Reading> loadBundleOrEmpty(
        int id, const std::string& basePath, const std::string& languageCode = engine::Language::getCurrentCode());

    /// Reads every registered bundle again in `languageCode`, from the files it was loaded from:
    /// the player chose another language. Lines as `I18NBundle::Reading` for files that could not
    /// be read, each naming its file.
    std::vector<std::string> reloadAll(const std::string& languageCode);

    /// The bundle under `id`. Throws std::invalid_argument when no bundle was loaded under it.
    const I18NBundle& get(int id) const;
    /// The bundle under `id`, or null when none was loaded under it (before the start-up has
    /// loaded the game's texts: tools, the screens shown on their own, some tests).
    const I18NBundle* find(int id) const;
    const I18NBundle& operator[](int id) const { return get(id); }

private:
    std::unordered_map<int, I18NBundle> bundles_;
    /// Where each bundle was loaded from.
    std::unordered_map<int, std::string> basePaths_;
};

}  // namespace Loc
