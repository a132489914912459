#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Result.h"

namespace Tavrino {

/// One of the player's settings: its stable name ("sound.music-volume"), what values it takes,
/// its default and the text keys the settings screen shows it with. Values travel as text:
/// a number in decimal ("70"), one of the listed words ("windowed"), one or two keyboard keys
/// ("Up,Space"), a controller button ("A"), or the members of a set that are on, joined by
/// commas in the table's order ("more-lives,safe-hits"), `none` for none.
struct Setting {
    enum class Kind { NUMBER, CHOICE, KEYS, BUTTON, SET };
    /// The value of a set with no member on.
    static constexpr const char* NO_MEMBERS = "none";

    std::string name;
    Kind kind = Kind::CHOICE;
    /// A number's range, both ends taken, and its step from `minimum`.
    int minimum = 0;
    int maximum = 0;
    int step = 1;
    /// A choice's values, in the order the screen steps through them; a set's members, in the
    /// order the screen shows them and its values name them.
    std::vector<std::string> values;
    /// The value of a player who never chose; empty for the language, whose default is the
    /// system's (see `Settings::getDefault`).
    std::string defaultValue;
    /// The common bundle's key of the label.
    std::string labelKey;
    /// A choice's text key for each value, in the order of `values`; a number's one key whose
    /// text shows it ("{} %"); a set's label key for each member, whose row switches it.
    std::vector<std::string> valueKeys;

    /// The value in its one written form ("070" gives "70"), or why it is none this setting
    /// takes ("must be 0 to 100 in steps of 10").
    engine::Result<std::string> check(std::string_view value) const;
    /// What it takes, as --help lists it: "0 to 100 in steps of 10", "windowed|fullscreen" or
    /// "one or two keys, as Left,A".
    std::string describeValues() const;
    /// The default as --help gives it.
    std::string describeDefault() const;
    /// Where `value` stands in `values`; -1 for none, and for a number.
    int indexOf(std::string_view value) const;
    /// A set's members that a value in its written form has on, in the table's order.
    std::vector<std::string> membersOf(std::string_view value) const;
    /// A set's value in its written form with the member switched on or off.
    std::string withMember(std::string_view value, std::string_view member, bool on) const;

private:
    /// A set's written value with the members at the places that are true on.
    std::string writtenSet(const std::vector<bool>& on) const;
};

}  // namespace Tavrino
