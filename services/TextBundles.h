#pragma once

#include <string>

#include "engine/platform/Language.h"

namespace Loc {
class I18N;
}  // namespace Loc

namespace Tavrino {

/// The localisation bundles by id: 0 "data/i18n/common", 1 "data/i18n/goods", 2
/// "data/i18n/arrays", 3 "data/i18n/achievements", 4 "data/i18n/credits".
inline constexpr const char* TEXT_BUNDLES[] = {"data/i18n/common", "data/i18n/goods", "data/i18n/arrays",
                                               "data/i18n/achievements", "data/i18n/credits"};

/// Loads every bundle of `TEXT_BUNDLES` into `texts` under its id, in `languageCode`, at
/// start-up before `registerContent`. A bundle whose default file is missing is named under
/// `--verbose` and stays empty, so its texts read as empty and the game still starts.
void loadTextBundles(Loc::I18N& texts, const std::string& languageCode = engine::Language::getCurrentCode());

}  // namespace Tavrino
