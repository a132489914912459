/*
 * Implements a value that carries its type as a tag. Scalars share one union, text sits in a
 * string, and maps and vectors live on the heap behind owning pointers, so copies are deep and
 * moves hand the containers over. The tag decides which storage is read, and a map or vector tag
 * goes with a non-null pointer of that kind. Reads convert by tag and fall back to neutral values,
 * while the mutable container accessors can change the value itself.
 */
#include "engine/core/Value.h"

#include <charconv>
#include <cstdlib>
#include <fmt/format.h>

namespace engine {

namespace {

// Shared by the const accessors, which return references and so need an empty container that
// outlives the call.
const ValueMap EMPTY_MAP;
const ValueVector EMPTY_VECTOR;

double parseNumber(const std::string& text) {
    char* end = nullptr;
    double value = std::strtod(text.c_str(), &end);
    // strtod leaves end at the start when it finds no number. Text after a number is ignored, so
    // "12px" gives 12.
    return end == text.c_str() ? 0.0 : value;
}

}  // namespace

Value::Value() : double_(0) {}
Value::Value(int v) : type_(Type::INTEGER), integer_(v) {}
Value::Value(bool v) : type_(Type::BOOLEAN), boolean_(v) {}
Value::Value(float v) : type_(Type::FLOAT), float_(v) {}
Value::Value(double v) : type_(Type::DOUBLE), double_(v) {}
Value::Value(const char* v) : type_(Type::STRING), double_(0), string_(v ? v : "") {}
Value::Value(std::string v) : type_(Type::STRING), double_(0), string_(std::move(v)) {}
Value::Value(ValueVector v)
    : type_(Type::VECTOR), double_(0), vector_(std::make_unique<ValueVector>(std::move(v))) {}
Value::Value(ValueMap v) : type_(Type::MAP), double_(0), map_(std::make_unique<ValueMap>(std::move(v))) {}

Value::Value(const Value& other) : double_(0) { copyFrom(other); }

Value::Value(Value&& other) noexcept
    : type_(other.type_),
      double_(other.double_),
      string_(std::move(other.string_)),
      vector_(std::move(other.vector_)),
      map_(std::move(other.map_)) {
    // Moved-from pointers are null, so the tag must go back to NONE to match them.
    other.clear();
}

Value& Value::operator=(const Value& other) {
    if (this != &other) {
        // The copy is finished before anything here changes, so a failed allocation leaves this
        // value intact, and a value can be assigned from an element of its own map.
        Value copy(other);
        *this = std::move(copy);
    }
    return *this;
}

Value& Value::operator=(Value&& other) noexcept {
    if (this != &other) {
        type_ = other.type_;
        double_ = other.double_;
        string_ = std::move(other.string_);
        vector_ = std::move(other.vector_);
        map_ = std::move(other.map_);
        other.clear();
    }
    return *this;
}

Value::~Value() = default;

void Value::copyFrom(const Value& other) {
    type_ = other.type_;
    double_ = other.double_;
    string_ = other.string_;
    vector_ = other.vector_ ? std::make_unique<ValueVector>(*other.vector_) : nullptr;
    map_ = other.map_ ? std::make_unique<ValueMap>(*other.map_) : nullptr;
}

void Value::clear() {
    type_ = Type::NONE;
    double_ = 0;
    string_.clear();
    vector_.reset();
    map_.reset();
}

int Value::asInt() const {
    switch (type_) {
        case Type::INTEGER: return integer_;
        case Type::BOOLEAN: return boolean_ ? 1 : 0;
        case Type::FLOAT: return static_cast<int>(float_);
        case Type::DOUBLE: return static_cast<int>(double_);
        case Type::STRING: {
            int value = 0;
            const char* begin = string_.data();
            auto [end, error] = std::from_chars(begin, begin + string_.size(), value);
            // from_chars accepts neither leading spaces nor a plus sign, so text such as "+5"
            // fails there and is read by strtod instead.
            return error == std::errc() ? value : static_cast<int>(parseNumber(string_));
        }
        default: return 0;
    }
}

bool Value::asBool() const {
    switch (type_) {
        case Type::INTEGER: return integer_ != 0;
        case Type::BOOLEAN: return boolean_;
        case Type::FLOAT: return float_ != 0.0f;
        case Type::DOUBLE: return double_ != 0.0;
        case Type::STRING: return !(string_.empty() || string_ == "0" || string_ == "false");
        default: return false;
    }
}

float Value::asFloat() const { return static_cast<float>(asDouble()); }

double Value::asDouble() const {
    switch (type_) {
        case Type::INTEGER: return integer_;
        case Type::BOOLEAN: return boolean_ ? 1.0 : 0.0;
        case Type::FLOAT: return float_;
        case Type::DOUBLE: return double_;
        case Type::STRING: return parseNumber(string_);
        default: return 0.0;
    }
}

std::string Value::asString() const {
    switch (type_) {
        case Type::INTEGER: return std::to_string(integer_);
        case Type::BOOLEAN: return boolean_ ? "true" : "false";
        // fmt writes the shortest text that reads back as the same number, so 0.1f gives "0.1"
        // where std::to_string would give "0.100000".
        case Type::FLOAT: return fmt::format("{}", float_);
        case Type::DOUBLE: return fmt::format("{}", double_);
        case Type::STRING: return string_;
        default: return {};
    }
}

const ValueMap& Value::asValueMap() const { return map_ ? *map_ : EMPTY_MAP; }
const ValueVector& Value::asValueVector() const { return vector_ ? *vector_ : EMPTY_VECTOR; }

ValueMap& Value::asValueMap() {
    // Any other type is replaced by an empty map, so its old content is lost; a caller can thus
    // fill a fresh value directly.
    if (type_ != Type::MAP) *this = Value(ValueMap{});
    return *map_;
}

ValueVector& Value::asValueVector() {
    if (type_ != Type::VECTOR) *this = Value(ValueVector{});
    return *vector_;
}

bool Value::operator==(const Value& other) const {
    // An integer 1 and a double 1.0 differ. The check also ensures that both sides hold the
    // storage the cases below read.
    if (type_ != other.type_) return false;
    switch (type_) {
        case Type::NONE: return true;
        case Type::INTEGER: return integer_ == other.integer_;
        case Type::BOOLEAN: return boolean_ == other.boolean_;
        case Type::FLOAT: return float_ == other.float_;
        case Type::DOUBLE: return double_ == other.double_;
        case Type::STRING: return string_ == other.string_;
        case Type::VECTOR: return *vector_ == *other.vector_;
        case Type::MAP: return *map_ == *other.map_;
    }
    return false;
}

}  // namespace engine
