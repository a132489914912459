/*
 * Checks that BoundedJson::parse() turns bad input into a one-line error: nesting past a given
 * depth, broken JSON and NUL bytes. Valid text fills the caller's document instead.
 */
#include "simulation/BoundedJson.h"

#include <gtest/gtest.h>

#include <string>

#include <rapidjson/document.h>

namespace Tavrino {
namespace {

// Gives depth opening brackets and as many closing ones, valid JSON whose deepest level is exactly
// depth.
std::string nested(int depth) { return std::string(depth, '[') + std::string(depth, ']'); }

TEST(BoundedJson, RefusesNestingAndBytesNoJsonFileHoldsWithOneLine) {
    struct Case {
        const char* name;
        std::string text;
        int maxDepth;
        std::string error;
    };
    // An empty error means success. The text with a NUL inside passes its length, 5, since a
    // std::string built from the bare literal would end at the NUL and lose the bracket after it.
    const Case cases[] = {
        {"as deep as the ceiling", nested(engine::MAX_NESTING_DEPTH), engine::MAX_NESTING_DEPTH, ""},
        {"one past the ceiling", nested(engine::MAX_NESTING_DEPTH + 1), engine::MAX_NESTING_DEPTH,
         "nested deeper than 64 levels"},
        {"200000 deep", nested(200000), engine::MAX_NESTING_DEPTH, "nested deeper than 64 levels"},
        {"objects count as arrays do", R"({"a": {"b": [1]}})", 2, "nested deeper than 2 levels"},
        {"brackets in strings do not nest", R"(["[[[[{{{{"])", 1, ""},
        {"not JSON", "[1,", engine::MAX_NESTING_DEPTH, "not JSON at offset 3: Invalid value."},
        {"a NUL byte after the root", std::string("[1]\0[", 5), engine::MAX_NESTING_DEPTH,
         "not JSON at offset 3: a NUL byte"},
        {"NUL bytes alone", std::string(1000, '\0'), engine::MAX_NESTING_DEPTH,
         "not JSON at offset 0: The document is empty."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        rapidjson::Document document;
        EXPECT_EQ(BoundedJson::parse(c.text, document, c.maxDepth).error(), c.error);
    }
}

TEST(BoundedJson, GivesTheDocumentOfAValidText) {
    rapidjson::Document document;
    ASSERT_TRUE(BoundedJson::parse(R"({"size": [4, 3]})", document).ok());
    EXPECT_EQ(document["size"][1].GetInt(), 3);
}

}  // namespace
}  // namespace Tavrino
