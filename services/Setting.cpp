#include "services/Setting.h"

#include <algorithm>
#include <optional>

#include "engine/core/Arguments.h"

namespace Tavrino {

engine::Result<std::string> Setting::check(std::string_view value) const {
    if (kind == Kind::NUMBER) {
        const std::optional<int> number = engine::parseWhole(value, minimum, maximum);
        if (!number || (*number - minimum) % step != 0) return engine::fail("must be " + describeValues());
        return std::to_string(*number);
    }
    if (indexOf(value) < 0) return engine::fail("must be one of " + describeValues());
    return std::string(value);
}

std::string Setting::describeValues() const {
    if (kind == Kind::NUMBER) {
        std::string text = std::to_string(minimum) + " to " + std::to_string(maximum);
        if (step != 1) text += " in steps of " + std::to_string(step);
        return text;
    }
    std::string text;
    for (const std::string& value : values) text += (text.empty() ? "" : "|") + value;
    return text;
}

std::string Setting::describeDefault() const {
    return defaultValue.empty() ? "the system's language, or en when the game has not got it" : defaultValue;
}

int Setting::indexOf(std::string_view value) const {
    if (kind == Kind::NUMBER) return -1;
    const auto found = std::find(values.begin(), values.end(), value);
    return found == values.end() ? -1 : static_cast<int>(found - values.begin());
}

}  // namespace Tavrino
