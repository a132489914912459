/*
 * Turns the text of one setting into its single written form, or into a message that says what
 * would have been taken. `check` branches on the kind, and its refusals take their wording from
 * `describeValues`. The functions for sets lean on one another: `withMember` reads the old value
 * through `membersOf`, which reads it through `check`, and the results are put together by
 * `writtenSet`, so members come out in the order of `values` however they were typed.
 */
#include "services/Setting.h"

#include <algorithm>
#include <optional>

#include "engine/core/Arguments.h"
#include "services/Bindings.h"

namespace Tavrino {

namespace {

/// The parts of a set's value between its commas, empty ones included.
std::vector<std::string_view> commaParts(std::string_view value) {
    std::vector<std::string_view> parts;
    // `<=` lets an end right after a comma yield one more, empty part: "a," gives "a" and "", and
    // an empty value gives one empty part.
    for (std::size_t start = 0; start <= value.size();) {
        const std::size_t comma = std::min(value.find(',', start), value.size());
        parts.push_back(value.substr(start, comma - start));
        start = comma + 1;
    }
    return parts;
}

}  // namespace

engine::Result<std::string> Setting::check(std::string_view value) const {
    if (kind == Kind::NUMBER) {
        const std::optional<int> number = engine::parseWhole(value, minimum, maximum);
        // Steps count from `minimum`, not from zero, so `step` must not be 0. With 50 to 100 in
        // steps of 10, 75 leaves 25 % 10 = 5 and is refused.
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
    if (kind == Kind::SET) {
        // `none` counts only when it stands alone; beside a comma it is looked up like a member.
        if (value == NO_MEMBERS) return std::string(NO_MEMBERS);
        std::vector<bool> on(values.size(), false);
        for (std::string_view part : commaParts(value)) {
            const auto member = std::find(values.begin(), values.end(), part);
            // Refuses unknown, empty and repeated members. The test against the end comes first,
            // as it keeps the index into `on` in range.
            if (member == values.end() || on[static_cast<std::size_t>(member - values.begin())]) {
                return engine::fail("must be " + describeValues());
            }
            on[static_cast<std::size_t>(member - values.begin())] = true;
        }
        return writtenSet(on);
    }
    if (indexOf(value) < 0) return engine::fail("must be one of " + describeValues());
    return std::string(value);
}

std::string Setting::writtenSet(const std::vector<bool>& on) const {
    std::string text;
    for (std::size_t i = 0; i < values.size(); ++i) {
        // `on` needs a place for each of `values`.
        if (on[i]) text += (text.empty() ? "" : ",") + values[i];
    }
    return text.empty() ? std::string(NO_MEMBERS) : text;
}

std::vector<std::string> Setting::membersOf(std::string_view value) const {
    std::vector<std::string> members;
    if (kind != Kind::SET) return members;
    // A value the set does not take has none on.
    const std::string written = check(value).valueOr(NO_MEMBERS);
    // Leaves before the split, which would otherwise return `none` as if it were a member.
    if (written == NO_MEMBERS) return members;
    for (std::string_view part : commaParts(written)) members.emplace_back(part);
    return members;
}

std::string Setting::withMember(std::string_view value, std::string_view member, bool on) const {
    const std::vector<std::string> members = membersOf(value);
    std::vector<bool> next(values.size(), false);
    for (std::size_t i = 0; i < values.size(); ++i) {
        // A `member` that is not in `values` switches nothing, and a `value` the set refuses
        // starts from none on.
        next[i] = values[i] == member ? on : std::find(members.begin(), members.end(), values[i]) != members.end();
    }
    return writtenSet(next);
}

std::string Setting::describeValues() const {
    if (kind == Kind::NUMBER) {
        std::string text = std::to_string(minimum) + " to " + std::to_string(maximum);
        if (step != 1) text += " in steps of " + std::to_string(step);
        return text;
    }
    if (kind == Kind::KEYS) return "one or two keys, as Left,A";
    if (kind == Kind::SET) {
        std::string members;
        for (const std::string& value : values) members += (members.empty() ? "" : ",") + value;
        return std::string(NO_MEMBERS) + " or any of " + members + " joined by commas";
    }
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
    // A set has `values` too but gets -1, since its value may name several of them.
    if (kind != Kind::CHOICE) return -1;
    const auto found = std::find(values.begin(), values.end(), value);
    return found == values.end() ? -1 : static_cast<int>(found - values.begin());
}

}  // namespace Tavrino
