#pragma once

#include <cassert>
#include <string>
#include <utility>
#include <variant>

namespace engine {

/// Why an operation failed: one line for the player or the tool's user, naming the file and
/// the fault ("level 12.json: row 7 has 31 blocks, expected 40").
struct Failure {
    std::string message;
};

/// `return engine::fail(fmt::format("{}: {}", path, fault));`
inline Failure fail(std::string message) { return Failure{std::move(message)}; }

/// The outcome of an operation whose failure its caller must handle: the value, or the
/// `Failure` that kept it from being made. This is how every reader of a file and every
/// tool's main path reports a fault; exceptions are kept for programming errors.
///
///     Result<LevelData> level = readLevel(path);
///     if (!level) return fail(level.error());
///     play(*level);
template <class T = void>
class [[nodiscard]] Result {
public:
    Result(T value) : state_(std::in_place_index<0>, std::move(value)) {}
    Result(Failure failure) : state_(std::in_place_index<1>, std::move(failure)) {}

    bool ok() const { return state_.index() == 0; }
    explicit operator bool() const { return ok(); }

    /// The value; only when `ok()`.
    T& value() & { return *valuePointer(); }
    const T& value() const& { return *valuePointer(); }
    T&& value() && { return std::move(*valuePointer()); }
    T& operator*() & { return value(); }
    const T& operator*() const& { return value(); }
    T* operator->() { return valuePointer(); }
    const T* operator->() const { return valuePointer(); }

    /// The value, or `fallback` when the operation failed.
    T valueOr(T fallback) const& { return ok() ? value() : std::move(fallback); }
    T valueOr(T fallback) && { return ok() ? std::move(value()) : std::move(fallback); }

    /// The failure's one line; empty when the operation succeeded.
    const std::string& error() const {
        static const std::string none;
        const Failure* failure = std::get_if<1>(&state_);
        return failure ? failure->message : none;
    }

private:
    T* valuePointer() {
        assert(ok() && "the value of a failed Result");
        return std::get_if<0>(&state_);
    }
    const T* valuePointer() const {
        assert(ok() && "the value of a failed Result");
        return std::get_if<0>(&state_);
    }

    std::variant<T, Failure> state_;
};

/// The outcome of an operation that gives nothing back but can fail: `Result<>`.
template <>
class [[nodiscard]] Result<void> {
public:
    Result() = default;
    Result(Failure failure) : failure_(std::move(failure)), failed_(true) {}

    bool ok() const { return !failed_; }
    explicit operator bool() const { return ok(); }

    /// The failure's one line; empty when the operation succeeded.
    const std::string& error() const { return failure_.message; }

private:
    Failure failure_;
    bool failed_ = false;
};

}  // namespace engine
