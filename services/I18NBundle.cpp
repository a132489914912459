/*
 * Holds two dictionaries, filled by `load`, and answers lookups from them through `find`. `get`
 * and `getArray` turn the value found into text or an array, and `format` passes the text from
 * `get` on to `formatText`. A key's absence is never an error; only a missing default file throws.
 */
#include "services/I18NBundle.h"

#include <stdexcept>

#include <fmt/format.h>

#include "engine/platform/FileUtils.h"

namespace Loc {

void I18NBundle::load(const std::string& basePath, const std::string& languageCode) {
    const auto& files = engine::FileUtils::getInstance();
    // A missing language file reads as an empty dictionary: the player then sees the default texts.
    languageTexts_ = files.getValueMapFromFile(fmt::format("{}_{}.plist", basePath, languageCode));
    const std::string defaultPath = basePath + ".plist";
    if (!files.isFileExist(defaultPath)) {
        // On a reload, this keeps the earlier bundle's default texts from showing behind the new
        // language.
        defaultTexts_.clear();
        throw std::invalid_argument("There's no .plist for such path");
    }
    defaultTexts_ = files.getValueMapFromFile(defaultPath);
}

std::string I18NBundle::get(const std::string& key) const {
    const engine::Value* value = find(key);
    return value ? value->asString() : std::string();
}

const engine::ValueVector& I18NBundle::getArray(const std::string& key) const {
    // Static, so the returned reference outlives the call.
    static const engine::ValueVector EMPTY;
    const engine::Value* value = find(key);
    return value ? value->asValueVector() : EMPTY;
}

bool I18NBundle::has(const std::string& key, bool strict) const {
    if (!languageTexts_.empty()) {
        if (languageTexts_.contains(key)) return true;
        if (strict) return false;
    }
    return defaultTexts_.contains(key);
}

const engine::Value* I18NBundle::find(const std::string& key) const {
    // The first file with the key wins whatever its value's type: an array in the language file
    // makes `get` return empty text, even if the default file has a string.
    for (const engine::ValueMap* texts : {&languageTexts_, &defaultTexts_}) {
        if (auto it = texts->find(key); it != texts->end()) return &it->second;
    }
    return nullptr;
}

std::string I18NBundle::formatText(const std::string& text, fmt::format_args args) {
    try {
        return fmt::vformat(text, args);
    } catch (const fmt::format_error&) {
        return text;
    }
}

}  // namespace Loc
