/*
 * Checks that the hash follows the parsed JSON values: key order, spacing and number spelling
 * leave it alone, while another cell, row split or value type changes it.
 */
#include "simulation/LevelHash.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace Tavrino {
namespace {

TEST(LevelHash, DependsOnTheContentNotOnHowItIsWritten) {
    std::uint64_t level = LevelHash::ofText(R"({"size":{"width":3,"height":2},"blocks":[[1,0,1]]})").value();
    // 2.0 and 3e0 must count as the whole numbers 2 and 3.
    EXPECT_EQ(*LevelHash::ofText("{ \"blocks\" : [ [1, 0, 1] ],\n  \"size\": {\"height\": 2.0, \"width\": 3e0} }"), level);
    EXPECT_NE(*LevelHash::ofText(R"({"size":{"width":3,"height":2},"blocks":[[1,0,0]]})"), level);
    // The same numbers split over two rows.
    EXPECT_NE(*LevelHash::ofText(R"({"size":{"width":3,"height":2},"blocks":[[1],[0,1]]})"), level);
    EXPECT_NE(*LevelHash::ofText(R"({"size":{"width":"3","height":2},"blocks":[[1,0,1]]})"), level);
    EXPECT_EQ(LevelHash::toHex(0xabcu), "0000000000000abc");
}

TEST(LevelHash, RefusesATextThatIsNotJsonNamingWhere) {
    // Offsets count from 0, so 1 is the character after the brace.
    EXPECT_EQ(LevelHash::ofText("{not json").error(), "not JSON at offset 1: Missing a name for object member.");
    // The hash walks the document recursively, so a text nested too deep never reaches it.
    EXPECT_EQ(LevelHash::ofText(std::string(200000, '[') + std::string(200000, ']')).error(),
              "nested deeper than 64 levels");
}

}  // namespace
}  // namespace Tavrino
