#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "engine/core/Result.h"
#include "engine/core/Value.h"
#include "engine/platform/NestingLimit.h"

namespace engine {

/// Reads Apple property lists, XML ("<?xml ... <plist>") or binary ("bplist00"), through libplist
/// into `Value`s. The format is told by the first eight bytes.
///
/// How plist types come back:
/// - dict → MAP (ValueMap; a key given twice keeps its last value), array → VECTOR,
///   string → STRING, true/false → BOOLEAN, real → DOUBLE.
/// - integer → INTEGER. libplist keeps integers as unsigned 64-bit numbers, so each is read back
///   through int64: `<integer>-3</integer>` is -3. A value outside int's range is clamped to
///   INT_MIN or INT_MAX. libplist's own limits show through: a literal above INT64_MAX comes back
///   negative (18446744073709551615 reads as -1), one below INT64_MIN as INT64_MAX (so INT_MAX),
///   and an integer element that is not a number (`<integer>abc</integer>`) reads as 0.
/// - uid (binary plists only) → INTEGER, clamped the same way. libplist 2.2 reads UIDs of at
///   most 32 bits; a file with a wider one is "damaged".
/// - data → STRING holding the raw bytes (not base64).
/// - date → DOUBLE: seconds since 1970-01-01 00:00:00 UTC (microseconds kept as the fraction).
///
/// Containers may nest at most `MAX_NESTING_DEPTH` levels (the root counts as one). Before libplist
/// sees them the bytes are checked (`PropertyListBounds`): a list deeper than that, over
/// `MAX_SIZE` bytes or `MAX_ELEMENTS` elements, or declaring XML entities is refused, so that no
/// file can make libplist recurse or copy without bound. Nothing here throws, logs or keeps state:
/// the caller gets the failure, one line naming the fault ("not a property list", "damaged binary
/// property list", "nested deeper than 64 levels"), and decides what to say.
class PropertyList {
public:
    /// Largest list read, in bytes: a sprite sheet of the game's is some 25 KiB.
    static constexpr std::size_t MAX_SIZE = 4u << 20;
    /// Most elements (values, keys and containers) a list may hold, a binary list's shared
    /// objects counted wherever they are used.
    static constexpr std::size_t MAX_ELEMENTS = 1u << 18;

    /// The root object of a whole file's bytes. The bytes need not be NUL-terminated.
    static Result<Value> parse(std::string_view bytes);
    static Result<Value> parse(const void* data, std::size_t size);

    /// As `parse`, for files whose root must be a dictionary; another root is a failure such as
    /// "root is an array, not a dictionary".
    static Result<ValueMap> parseDictionary(std::string_view bytes);

    /// The plist name of a `Value` type, for messages: "dictionary", "array", "integer"...
    static const char* typeName(Value::Type type);
};

}  // namespace engine
