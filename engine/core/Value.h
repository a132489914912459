#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class Value;
/// Keys in sorted order, so a map walks the same way on every run.
using ValueMap = std::map<std::string, Value>;
using ValueVector = std::vector<Value>;

/// A dynamically typed value read from property lists and carried by host messages.
/// The `as...` accessors convert between the scalar types where that makes sense (numbers to
/// each other and to strings, strings to numbers) and give a neutral value (0, false, "", an
/// empty map or vector) otherwise.
class Value {
public:
    enum class Type { NONE, INTEGER, BOOLEAN, FLOAT, DOUBLE, STRING, VECTOR, MAP };

    Value();
    Value(int v);
    Value(bool v);
    Value(float v);
    Value(double v);
    Value(const char* v);
    Value(std::string v);
    Value(ValueVector v);
    Value(ValueMap v);
    Value(const Value& other);
    Value(Value&& other) noexcept;
    Value& operator=(const Value& other);
    Value& operator=(Value&& other) noexcept;
    ~Value();

    Type getType() const { return type_; }
    bool isNull() const { return type_ == Type::NONE; }

    int asInt() const;
    bool asBool() const;
    float asFloat() const;
    double asDouble() const;
    std::string asString() const;
    /// The held map or vector; an empty one for any other type.
    const ValueMap& asValueMap() const;
    const ValueVector& asValueVector() const;
    ValueMap& asValueMap();
    ValueVector& asValueVector();

    bool operator==(const Value& other) const;

private:
    void copyFrom(const Value& other);
    void clear();

    Type type_ = Type::NONE;
    union {
        int integer_;
        bool boolean_;
        float float_;
        double double_;
    };
    std::string string_;
    std::unique_ptr<ValueVector> vector_;
    std::unique_ptr<ValueMap> map_;
};

}  // namespace engine
