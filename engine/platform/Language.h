#pragma once

#include <string>
#include <string_view>

namespace engine {

/// The player's language as a two-letter lower-case code ("en", "ru"), which picks the
/// localised texts.
class Language {
public:
    /// The code when neither the override nor the locale names a language.
    static constexpr std::string_view DEFAULT_CODE = "en";

    /// The `--lang` option, set by the host before the game starts; it beats the locale. Either
    /// case; an empty or malformed value clears it.
    static void setOverride(std::string_view code);
    /// From the override, else the environment's LC_ALL, LC_MESSAGES and LANG (in this order,
    /// skipping "C", "POSIX", empty and malformed values), else `DEFAULT_CODE`.
    static std::string getCurrentCode();
    /// The choice `getCurrentCode` makes, from given values ("ru_RU.UTF-8" gives "ru").
    static std::string choose(std::string_view override, std::string_view lcAll, std::string_view lcMessages,
                              std::string_view lang);
};

}  // namespace engine
