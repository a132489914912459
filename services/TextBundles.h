#pragma once

#include <string>

#include "engine/platform/Language.h"

namespace Loc {
class I18N;
}  // namespace Loc

namespace Tavrino {

/// The localisation bundles by id: 0 "data/i18n/common", 1 "data/i18n/goods", 2
/// "data/i18n/arrays", 3 "data/i18n/achievements", 4 "data/i18n/credits", 5 "data/i18n/levels".
inline constexpr const char* TEXT_BUNDLES[] = {"data/i18n/common",       "data/i18n/goods",   "data/i18n/arrays",
                                               "data/i18n/achievements", "data/i18n/credits", "data/i18n/levels"};

/// Loads every bundle of `TEXT_BUNDLES` into `texts` under its id, in `languageCode`, at
/// start-up before `registerContent`. A bundle file that is missing (the default one) or cannot
/// be read is named in one line on stderr, verbose or not ("tavrino: data/i18n/common_ru.plist:
/// nested deeper than 64 levels; using the default language's texts"), and the game still
/// starts: an unreadable language file gives way to the default texts, a missing default file
/// leaves its bundle empty.
void loadTextBundles(Loc::I18N& texts, const std::string& languageCode = engine::Language::getCurrentCode());

}  // namespace Tavrino
