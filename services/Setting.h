#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Result.h"

namespace Tavrino {

/// One of the player's settings: its stable name ("sound.music-volume"), what values it takes,
/// its default and the text keys the settings screen shows it with. Values travel as text:
/// a number in decimal ("70"), one of the listed words ("windowed"), one or two keyboard keys
/// ("Up,Space") or a controller button ("A").
struct Setting {
    enum class Kind { NUMBER, CHOICE, KEYS, BUTTON };

    std::string name;
    Kind kind = Kind::CHOICE;
    /// A number's range, both ends taken, and its step from `minimum`.
    int minimum = 0;
    int maximum = 0;
    int step = 1;
    /// A choice's values, in the order the screen steps through them.
    std::vector<std::string> values;
    /// The value of a player who never chose; empty for the language, whose default is the
    /// system's (see `Settings::getDefault`).
    std::string defaultValue;
    /// The common bundle's key of the label.
    std::string labelKey;
    /// A choice's text key for each value, in the order of `values`; a number's one key whose
    /// text shows it ("{} %").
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
};

}  // namespace Tavrino
