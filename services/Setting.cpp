#include "services/Setting.h"

#include <algorithm>
#include <optional>

#include "engine/core/Arguments.h"
#include "services/Bindings.h"

namespace Tavrino {

engine::Result<std::string> Setting::check(std::string_view value) const {
    if (kind == Kind::NUMBER) {
        const std::optional<int> number = engine::parseWhole(value, minimum, maximum);
        if (!number || (*number - minimum) % step != 0) return engine::fail("must be " + describeValues());
        return std::to_string(*number);
    }
    if (kind == Kind::KEYS) {
        engine::Result<std::vector<engine::KeyCode>> keys = Bindings::parseKeys(value);
        if (!keys) return engine::fail("must be " + describeValues());
        return Bindings::formatKeys(*keys);
    }
    if (kind == Kind::BUTTON) {
        engine::Result<engine::KeyCode> button = Bindings::parseButton(value);
        if (!button) return engine::fail("must be one of " + describeValues());
        return Bindings::formatButton(*button);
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
    if (kind == Kind::KEYS) return "one or two keys, as Left,A";
    std::string text;
    if (kind == Kind::BUTTON) {
        for (engine::KeyCode button : Bindings::getBindableButtons()) {
            text += (text.empty() ? "" : "|") + Bindings::formatButton(button);
        }
        return text;
    }
    for (const std::string& value : values) text += (text.empty() ? "" : "|") + value;
    return text;
}

std::string Setting::describeDefault() const {
    return defaultValue.empty() ? "the system's language, or en when the game has not got it" : defaultValue;
}

int Setting::indexOf(std::string_view value) const {
    if (kind != Kind::CHOICE) return -1;
    const auto found = std::find(values.begin(), values.end(), value);
    return found == values.end() ? -1 : static_cast<int>(found - values.begin());
}

}  // namespace Tavrino
