#include "engine/platform/Language.h"

#include <cstdlib>
#include <optional>

namespace engine {

namespace {

std::string& overrideCode() {
    static std::string code;
    return code;
}

bool isAsciiLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

/// The language part of "language[_territory][.codeset][@modifier]" when it is two letters.
/// "C" and "POSIX" name no language and fail here by their length.
std::optional<std::string> languageOf(std::string_view value) {
    const std::string_view language = value.substr(0, value.find_first_of("_.@-"));
    if (language.size() != 2 || !isAsciiLetter(language[0]) || !isAsciiLetter(language[1])) return std::nullopt;
    std::string code(language);
    // ASCII lower case, whatever the C library's locale says.
    for (char& c : code) c = static_cast<char>(c | 0x20);
    return code;
}

std::string_view environment(const char* name) {
    const char* value = std::getenv(name);
    return value ? std::string_view(value) : std::string_view();
}

}  // namespace

void Language::setOverride(std::string_view code) { overrideCode() = languageOf(code).value_or(""); }

std::string Language::getCurrentCode() {
    return choose(overrideCode(), environment("LC_ALL"), environment("LC_MESSAGES"), environment("LANG"));
}

std::string Language::choose(std::string_view override, std::string_view lcAll, std::string_view lcMessages,
                             std::string_view lang) {
    for (std::string_view value : {override, lcAll, lcMessages, lang}) {
        if (std::optional<std::string> code = languageOf(value)) return *code;
    }
    return std::string(DEFAULT_CODE);
}

}  // namespace engine
