#pragma once

#include <string_view>

namespace engine {

/// The three bytes some editors put at the start of a UTF-8 text file to say what it is.
inline constexpr std::string_view UTF8_BYTE_ORDER_MARK = "\xEF\xBB\xBF";

/// `text` without the UTF-8 byte-order mark it may start with. Readers of the files a person
/// writes (input scripts, replays, level sources) take the text through this, so that a file
/// saved by such an editor reads as the same file without the mark.
constexpr std::string_view withoutByteOrderMark(std::string_view text) {
    return text.starts_with(UTF8_BYTE_ORDER_MARK) ? text.substr(UTF8_BYTE_ORDER_MARK.size()) : text;
}

}  // namespace engine
