#pragma once

#include <charconv>
#include <cstdio>
#include <exception>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/Result.h"

namespace engine {

/// A whole number in [lowest, highest], written out in full in `text` (no spaces, no plus
/// sign, nothing after it); none for anything else.
template <typename Number>
std::optional<Number> parseWhole(std::string_view text, Number lowest, Number highest) {
    Number value{};
    auto [end, fault] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (fault != std::errc() || end != text.data() + text.size() || value < lowest || value > highest) return {};
    return value;
}

/// A command line used the wrong way; the message is one line.
class UsageError : public std::invalid_argument {
public:
    using std::invalid_argument::invalid_argument;
};

/// The arguments of one of our command-line programs, read the same way by all of them: the
/// program takes its options first (`flag`, `value`, `whole`), then its positional arguments,
/// then calls `finish`, which refuses whatever it did not take.
class Arguments {
public:
    explicit Arguments(std::vector<std::string> arguments)
        : arguments_(std::move(arguments)), taken_(arguments_.size(), false) {}

    /// Whether "--help" or "-h" is among them.
    bool wantsHelp() const {
        for (const std::string& argument : arguments_) {
            if (argument == "--help" || argument == "-h") return true;
        }
        return false;
    }

    /// Takes the flag `name` ("--trace"): whether it was given.
    bool flag(const std::string& name) { return find(name).has_value(); }

    /// Takes the option `name` with its value ("--pack DIR"); none when it is not given.
    std::optional<std::string> value(const std::string& name) {
        std::optional<std::size_t> at = find(name);
        if (!at) return {};
        if (*at + 1 >= arguments_.size() || taken_[*at + 1]) throw UsageError(name + " needs a value");
        taken_[*at + 1] = true;
        return arguments_[*at + 1];
    }

    /// Takes the option `name` with a whole number from lowest to highest as its value.
    template <typename Number>
    std::optional<Number> whole(const std::string& name, Number lowest, Number highest) {
        std::optional<std::string> text = value(name);
        if (!text) return {};
        std::optional<Number> number = parseWhole(*text, lowest, highest);
        if (!number) {
            throw UsageError(name + " needs a whole number from " + std::to_string(lowest) + " to " +
                             std::to_string(highest) + ", not \"" + *text + "\"");
        }
        return number;
    }

    /// Takes the next positional argument, if any is left.
    std::optional<std::string> nextPositional() {
        for (std::size_t i = 0; i < arguments_.size(); ++i) {
            if (taken_[i] || isOption(arguments_[i])) continue;
            taken_[i] = true;
            return arguments_[i];
        }
        return {};
    }

    /// Takes the next positional argument, named `what` in the message when it is missing.
    std::string positional(const std::string& what) {
        std::optional<std::string> argument = nextPositional();
        if (!argument) throw UsageError("no " + what + " given");
        return *argument;
    }

    /// Refuses an argument nobody took: an unknown option or one argument too many.
    void finish() const {
        for (std::size_t i = 0; i < arguments_.size(); ++i) {
            if (taken_[i]) continue;
            if (isOption(arguments_[i])) throw UsageError("unknown option " + arguments_[i]);
            throw UsageError("one argument too many: " + arguments_[i]);
        }
    }

private:
    static bool isOption(const std::string& argument) { return argument.size() > 1 && argument[0] == '-'; }

    std::optional<std::size_t> find(const std::string& name) {
        for (std::size_t i = 0; i < arguments_.size(); ++i) {
            if (!taken_[i] && arguments_[i] == name) {
                taken_[i] = true;
                return i;
            }
        }
        return {};
    }

    std::vector<std::string> arguments_;
    std::vector<bool> taken_;
};

/// The main function of one of our tools, which all answer the same way: "--help" prints
/// `help` on stdout and gives 0; a `UsageError` prints one line, "NAME: message (NAME --help
/// tells more)", on stderr and gives 2; a failure (`body` gives a `Result<int>`) or any other
/// exception prints "NAME: message" on stderr and gives 1 (the message names the file at
/// fault). Otherwise the exit status `body` gives.
template <typename Body>
int runTool(const char* name, const char* help, int argc, char** argv, Body&& body) {
    Arguments arguments(std::vector<std::string>(argv + 1, argv + argc));
    if (arguments.wantsHelp()) {
        std::fputs(help, stdout);
        return 0;
    }
    try {
        if constexpr (std::is_same_v<std::invoke_result_t<Body&, Arguments&>, Result<int>>) {
            const Result<int> status = body(arguments);
            if (status) return *status;
            std::fprintf(stderr, "%s: %s\n", name, status.error().c_str());
            return 1;
        } else {
            return body(arguments);
        }
    } catch (const UsageError& misuse) {
        std::fprintf(stderr, "%s: %s (%s --help tells more)\n", name, misuse.what(), name);
        return 2;
    } catch (const std::exception& fault) {
        std::fprintf(stderr, "%s: %s\n", name, fault.what());
        return 1;
    }
}

}  // namespace engine
