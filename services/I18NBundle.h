#pragma once

#include <string>
#include <vector>

#include <fmt/core.h>

#include "engine/core/Result.h"
#include "engine/core/Value.h"

namespace Loc {

/// The texts of one localisation bundle: the player's language file over the default file.
/// Every lookup asks the language file first and falls back to the default one.
class I18NBundle {
public:
    /// What a load found wrong without failing: one line for each file of the bundle that is there
    /// but cannot be read (damaged, too large, nested too deep), saying what the player sees
    /// instead: "data/i18n/common_ru.plist: not a property list; using the default language's
    /// texts". Such a file reads as empty, so the other file's texts show.
    struct Reading {
        std::vector<std::string> unreadable;
    };

    /// Reads base + "_" + languageCode + ".plist" (optional) and base + ".plist" (required) from
    /// the asset tree, replacing what the bundle held. Throws std::invalid_argument when the
    /// default file is missing; the language texts already read then stay in the bundle.
    void load(const std::string& basePath, const std::string& languageCode);
    /// As `load`, for callers that carry on without the bundle: a missing default file is the
    /// failure "There's no .plist for such path" instead of a throw.
    engine::Result<Reading> read(const std::string& basePath, const std::string& languageCode);

    /// The text for the key, numbers and booleans written out; the empty string when neither file
    /// has the key or its value is an array or a dictionary.
    std::string get(const std::string& key) const;
    /// The array for the key; an empty one when neither file has the key or its value is not an
    /// array. The reference stays valid as long as the bundle.
    const engine::ValueVector& getArray(const std::string& key) const;
    /// Whether the key has a text. With `strict`, a language file that lacks the key makes it
    /// absent even when the default file has it; without a language file the default decides.
    bool has(const std::string& key, bool strict) const;

    /// The text for the key with its "{}" placeholders filled by the arguments in order. A text
    /// that is not a valid format for these arguments, or asks for a field wider than a screen
    /// line (over 256, or as wide as an argument), comes back unformatted, so a faulty
    /// translation shows as written instead of stopping the game.
    template <typename... Args>
    std::string format(const std::string& key, const Args&... args) const {
        return formatText(get(key), fmt::make_format_args(args...));
    }

private:
    const engine::Value* find(const std::string& key) const;
    static std::string formatText(const std::string& text, fmt::format_args args);

    engine::ValueMap languageTexts_;
    engine::ValueMap defaultTexts_;
};

}  // namespace Loc
