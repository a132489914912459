#include "engine/platform/PropertyList.h"

#include <plist/plist.h>

#include <climits>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <memory>
#include <string>

#include <fmt/format.h>

#include "engine/platform/PropertyListBounds.h"

namespace engine {

namespace {

constexpr char BINARY_MAGIC[] = "bplist00";
// Leaves out the literal's terminating NUL, giving 8 bytes to compare.
constexpr std::size_t BINARY_MAGIC_SIZE = sizeof(BINARY_MAGIC) - 1;
/// Seconds from the Unix epoch to libplist's (and Apple's) reference date, 2001-01-01 UTC.
constexpr double APPLE_EPOCH_IN_UNIX_SECONDS = 978307200.0;

// `plist_free` releases a node with all its children, so only the root may be held this way; the
// nodes met during the walk are borrowed from it.
struct PlistDeleter {
    void operator()(void* node) const { plist_free(node); }
};
using PlistHandle = std::unique_ptr<void, PlistDeleter>;

/// libplist's iterators and dictionary keys are malloc'd and handed to the caller.
struct MallocDeleter {
    void operator()(void* memory) const { std::free(memory); }
};
using MallocHandle = std::unique_ptr<void, MallocDeleter>;

/// libplist stores every integer as an unsigned 64-bit number; negative ones are their two's
/// complement, so the int64 view is the signed value that was written.
int clampToInt(std::uint64_t raw) {
    // 0xFFFFFFFFFFFFFFFF becomes -1 here, and 4294967296 is then clamped to INT_MAX rather than
    // truncated to 0.
    auto value = static_cast<std::int64_t>(raw);
    if (value < INT_MIN) return INT_MIN;
    if (value > INT_MAX) return INT_MAX;
    return static_cast<int>(value);
}

class Converter {
public:
    /// Converts `node`, which sits at `depth` (the root is 1); fails on the first fault.
    Result<Value> convert(plist_t node, int depth) {
        switch (plist_get_node_type(node)) {
            case PLIST_DICT: return convertDictionary(node, depth);
            case PLIST_ARRAY: return convertArray(node, depth);
            case PLIST_STRING: {
                std::uint64_t length = 0;
                const char* text = plist_get_string_ptr(node, &length);
                return Value(text ? std::string(text, static_cast<std::size_t>(length)) : std::string());
            }
            case PLIST_BOOLEAN: {
                std::uint8_t flag = 0;
                plist_get_bool_val(node, &flag);
                return Value(flag != 0);
            }
            case PLIST_UINT: {
                std::uint64_t raw = 0;
                plist_get_uint_val(node, &raw);
                return Value(clampToInt(raw));
            }
            case PLIST_UID: {
                std::uint64_t raw = 0;
                plist_get_uid_val(node, &raw);
                return Value(clampToInt(raw));
            }
            case PLIST_REAL: {
                double real = 0;
                plist_get_real_val(node, &real);
                return Value(real);
            }
            case PLIST_DATE: {
                std::int32_t seconds = 0, microseconds = 0;
                plist_get_date_val(node, &seconds, &microseconds);
                return Value(APPLE_EPOCH_IN_UNIX_SECONDS + seconds + microseconds / 1e6);
            }
            case PLIST_DATA: {
                std::uint64_t length = 0;
                const char* bytes = plist_get_data_ptr(node, &length);
                return Value(bytes ? std::string(bytes, static_cast<std::size_t>(length)) : std::string());
            }
            case PLIST_KEY:
            case PLIST_NONE:
                break;
        }
        return fail("an element of unknown type");
    }

private:
    Result<> enter(int depth) {
        if (depth <= MAX_NESTING_DEPTH) return {};
        return fail(fmt::format("nested deeper than {} levels", MAX_NESTING_DEPTH));
    }

    Result<Value> convertDictionary(plist_t node, int depth) {
        if (Result<> entered = enter(depth); !entered) return fail(entered.error());
        ValueMap map;
        plist_dict_iter rawIterator = nullptr;
        plist_dict_new_iter(node, &rawIterator);
        MallocHandle iterator(rawIterator);
        if (!iterator) return fail("out of memory");
        for (;;) {
            char* rawKey = nullptr;
            plist_t item = nullptr;
            plist_dict_next_item(node, rawIterator, &rawKey, &item);
            MallocHandle key(rawKey);
            if (!item) break;
            Result<Value> converted = convert(item, depth + 1);
            if (!converted) return converted;
            map.insert_or_assign(std::string(rawKey ? rawKey : ""), std::move(*converted));
        }
        return Value(std::move(map));
    }

    Result<Value> convertArray(plist_t node, int depth) {
        if (Result<> entered = enter(depth); !entered) return fail(entered.error());
        ValueVector vector;
        vector.reserve(plist_array_get_size(node));
        plist_array_iter rawIterator = nullptr;
        plist_array_new_iter(node, &rawIterator);
        MallocHandle iterator(rawIterator);
        if (!iterator) return fail("out of memory");
        for (;;) {
            plist_t item = nullptr;
            plist_array_next_item(node, rawIterator, &item);
            if (!item) break;
            Result<Value> converted = convert(item, depth + 1);
            if (!converted) return converted;
            vector.push_back(std::move(*converted));
        }
        return Value(std::move(vector));
    }
};

/// Whether a text of the tree holds a NUL byte, which only a binary file can give. libplist
/// stops the whole program (an assertion) when it is asked for such a dictionary key, and it
/// has no call that gives a key's length, so the tree is written out as XML, in which every
/// other value is text without NUL bytes (data is base64), and that is searched.
bool hasTextWithNul(plist_t root) {
    char* rawXml = nullptr;
    std::uint32_t size = 0;
    plist_to_xml(root, &rawXml, &size);
    MallocHandle xml(rawXml);
    return !rawXml || std::memchr(rawXml, '\0', size) != nullptr;
}

std::string withArticle(Value::Type type) {
    const bool vowel = type == Value::Type::INTEGER || type == Value::Type::VECTOR;
    return std::string(vowel ? "an " : "a ") + PropertyList::typeName(type);
}

}  // namespace

Result<Value> PropertyList::parse(std::string_view bytes) { return parse(bytes.data(), bytes.size()); }

Result<Value> PropertyList::parse(const void* data, std::size_t size) {
    try {
        if (size == 0 || data == nullptr) return fail("empty, not a property list");
        if (size > MAX_SIZE) {
            return fail(fmt::format("too large for a property list ({} bytes, more than {})", size, MAX_SIZE));
        }
        const char* bytes = static_cast<const char*>(data);
        const std::string_view view(bytes, size);
        const auto length = static_cast<std::uint32_t>(size);

        plist_t rawRoot = nullptr;
        const bool binary = size >= BINARY_MAGIC_SIZE && std::memcmp(bytes, BINARY_MAGIC, BINARY_MAGIC_SIZE) == 0;
        if (binary) {
            if (Result<> bounded = PropertyListBounds::checkBinary(view); !bounded) return fail(bounded.error());
            plist_from_bin(bytes, length, &rawRoot);
        } else if (size >= 6 && std::memcmp(bytes, "bplist", 6) == 0) {
            return fail("binary property list of an unsupported version");
        } else {
            if (Result<> bounded = PropertyListBounds::checkXml(view); !bounded) return fail(bounded.error());
            // libplist's XML reader is handed a NUL-terminated copy, so that no slip in it can
            // read past the caller's buffer.
            const std::string text(bytes, size);
            plist_from_xml(text.c_str(), length, &rawRoot);
        }
        PlistHandle root(rawRoot);
        if (!root) return fail(binary ? "damaged binary property list" : "not a property list");
        if (binary && hasTextWithNul(root.get())) return fail("damaged binary property list: a text holds a NUL byte");

        return Converter().convert(root.get(), 1);
    } catch (const std::exception& exception) {
        return fail(std::string("cannot read the property list (") + exception.what() + ")");
    }
}

Result<ValueMap> PropertyList::parseDictionary(std::string_view bytes) {
    Result<Value> root = parse(bytes);
    if (!root) return fail(root.error());
    if (root->getType() != Value::Type::MAP) {
        return fail(fmt::format("root is {}, not a dictionary", withArticle(root->getType())));
    }
    return std::move(root->asValueMap());
}

const char* PropertyList::typeName(Value::Type type) {
    switch (type) {
        case Value::Type::NONE: return "nothing";
        case Value::Type::INTEGER: return "integer";
        case Value::Type::BOOLEAN: return "boolean";
        case Value::Type::FLOAT:
        case Value::Type::DOUBLE: return "real";
        case Value::Type::STRING: return "string";
        case Value::Type::VECTOR: return "array";
        case Value::Type::MAP: return "dictionary";
    }
    // Reached only by a value outside the enumerators above; with no `default` label, compilers
    // can warn when a new type lacks a name.
    return "unknown";
}

}  // namespace engine
