/*
 * Checks Value, a variant that holds null, a scalar, a string, a list or a map. Reading it as
 * another type never fails in these tests but falls back to zero, false or an empty result. Copies
 * are independent at every depth tested, and a move empties its source.
 */
#include "engine/core/Value.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(Value, ConvertsBetweenScalarTypes) {
    struct Case {
        Value value;
        int asInt;
        bool asBool;
        double asDouble;
        std::string asString;
    };
    // Integers are cut towards zero, so -0.75 gives 0, yet as a bool it is true because it is not
    // zero. Text is parsed as a number where possible; "word" gives 0 but counts as true, while
    // "false" counts as false.
    const Case cases[] = {
        {Value(-3), -3, true, -3.0, "-3"},
        {Value(true), 1, true, 1.0, "true"},
        {Value(2.5f), 2, true, 2.5, "2.5"},
        {Value(-0.75), 0, true, -0.75, "-0.75"},
        {Value("42"), 42, true, 42.0, "42"},
        {Value("1.5"), 1, true, 1.5, "1.5"},
        {Value("false"), 0, false, 0.0, "false"},
        {Value("word"), 0, true, 0.0, "word"},
        {Value(), 0, false, 0.0, ""},
        {Value(ValueMap{{"a", Value(1)}}), 0, false, 0.0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.asString);
        EXPECT_EQ(c.value.asInt(), c.asInt);
        EXPECT_EQ(c.value.asBool(), c.asBool);
        EXPECT_DOUBLE_EQ(c.value.asDouble(), c.asDouble);
        EXPECT_EQ(c.value.asString(), c.asString);
    }
}

TEST(Value, CopiesNestedContainersDeeply) {
    ValueMap inner{{"n", Value(1)}};
    Value original(ValueMap{{"inner", Value(inner)}, {"list", Value(ValueVector{Value(1), Value("two")})}});
    Value copy = original;
    // Changes the copy two levels down, where a shared inner map would show up in the original as
    // well.
    copy.asValueMap()["inner"].asValueMap()["n"] = Value(2);
    copy.asValueMap()["list"].asValueVector().push_back(Value(3));

    EXPECT_EQ(original.asValueMap().at("inner").asValueMap().at("n").asInt(), 1);
    EXPECT_EQ(original.asValueMap().at("list").asValueVector().size(), 2u);
    EXPECT_EQ(copy.asValueMap().at("inner").asValueMap().at("n").asInt(), 2);
    EXPECT_FALSE(copy == original);
}

TEST(Value, GivesEmptyContainersForScalars) {
    // Being const, the value cannot turn into a container when read as one, so an empty one must
    // come from elsewhere.
    const Value number(5);
    EXPECT_TRUE(number.asValueMap().empty());
    EXPECT_TRUE(number.asValueVector().empty());
    Value moved = Value(ValueVector{Value(1)});
    Value target = std::move(moved);
    // The test relies on the moved-from value being null, not merely in some valid state.
    EXPECT_TRUE(moved.isNull());
    EXPECT_EQ(target.asValueVector().size(), 1u);
}

}  // namespace
}  // namespace engine
