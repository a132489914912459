#include "services/I18NBundle.h"

#include <stdexcept>
#include <utility>

#include <fmt/format.h>

#include "engine/platform/FileUtils.h"

namespace Loc {

void I18NBundle::load(const std::string& basePath, const std::string& languageCode) {
    if (const engine::Result<Reading> loaded = read(basePath, languageCode); !loaded) {
        throw std::invalid_argument(loaded.error());
    }
}

namespace {

/// The texts of a bundle file that is there; an unreadable one reads as empty and is named in
/// `reading` with what shows instead.
engine::ValueMap readTexts(const std::string& path, const char* instead, I18NBundle::Reading& reading) {
    engine::Result<engine::ValueMap> texts = engine::FileUtils::getInstance().getValueMapFromFile(path);
    if (texts) return std::move(*texts);
    reading.unreadable.push_back(texts.error() + "; " + instead);
    return {};
}

}  // namespace

engine::Result<I18NBundle::Reading> I18NBundle::read(const std::string& basePath, const std::string& languageCode) {
    const auto& files = engine::FileUtils::getInstance();
    Reading reading;
    // Without a language file (English has none) the player sees the default texts.
    const std::string languagePath = fmt::format("{}_{}.plist", basePath, languageCode);
    languageTexts_ = files.isFileExist(languagePath)
                         ? readTexts(languagePath, "using the default language's texts", reading)
                         : engine::ValueMap();
    const std::string defaultPath = basePath + ".plist";
    if (!files.isFileExist(defaultPath)) {
        defaultTexts_.clear();
        return engine::fail("There's no .plist for such path");
    }
    defaultTexts_ = readTexts(defaultPath, "the bundle has no default texts", reading);
    return reading;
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

namespace {

/// Widest field or precision a text may ask for: more than any line on screen holds.
constexpr long MAX_FIELD_WIDTH = 256;

/// Whether every replacement field of the text asks for a width and precision of at most
/// MAX_FIELD_WIDTH, and none takes them from an argument (a number the game passes in).
bool hasBoundedFields(const std::string& text) {
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '{') continue;
        if (i + 1 < text.size() && text[i + 1] == '{') {
            ++i;
            continue;
        }
        std::size_t end = text.find('}', i + 1);
        if (end == std::string::npos) return true;  // fmt refuses it as malformed.
        std::size_t colon = text.find(':', i + 1);
        if (colon < end) {
            if (text.find('{', colon) < end) return false;
            long number = 0;
            for (std::size_t j = colon + 1; j < end; ++j) {
                if (text[j] >= '0' && text[j] <= '9') {
                    number = number * 10 + (text[j] - '0');
                    if (number > MAX_FIELD_WIDTH) return false;
                } else {
                    number = 0;
                }
            }
        }
        i = end;
    }
    return true;
}

}  // namespace

std::string I18NBundle::formatText(const std::string& text, fmt::format_args args) {
    if (!hasBoundedFields(text)) return text;
    try {
        return fmt::vformat(text, args);
    } catch (const std::exception&) {
        // A malformed text, or one the system has no memory for, shows as written.
        return text;
    }
}

}  // namespace Loc
