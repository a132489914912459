#pragma once

#include <cstddef>
#include <stdexcept>
#include <string>

namespace Tavrino {

/// A level object whose type the object factory does not know. The message stays the
/// factory's own ("name - there is no listener with such name"), which the game and its tests
/// compare; the type and the object's place in the file's "listeners" travel beside it, for
/// the tools that tell a level's author where to look.
class UnknownLevelObjectError : public std::invalid_argument {
public:
    UnknownLevelObjectError(const std::string& message, std::string type, std::size_t index)
        : std::invalid_argument(message), type_(std::move(type)), index_(index) {}

    const std::string& getType() const { return type_; }
    /// From 0, in the file's "listeners".
    std::size_t getIndex() const { return index_; }
    /// `listeners[3], type "cannon": name - there is no listener with such name`.
    std::string describe() const {
        return "listeners[" + std::to_string(index_) + "], type \"" + type_ + "\": " + what();
    }

private:
    std::string type_;
    std::size_t index_;
};

}  // namespace Tavrino
