#include "engine/core/Result.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace engine {
namespace {

Result<int> parseDigit(char c) {
    if (c < '0' || c > '9') return fail(std::string("not a digit: ") + c);
    return c - '0';
}

TEST(Result, HoldsTheValueOrTheFailureMessage) {
    struct Case {
        char input;
        bool ok;
        int value;
        std::string error;
    };
    const Case cases[] = {
        {'7', true, 7, ""},
        {'0', true, 0, ""},
        {'x', false, -1, "not a digit: x"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.input);
        Result<int> result = parseDigit(c.input);
        EXPECT_EQ(result.ok(), c.ok);
        EXPECT_EQ(static_cast<bool>(result), c.ok);
        EXPECT_EQ(result.error(), c.error);
        EXPECT_EQ(result.valueOr(-1), c.value);
    }
}

TEST(Result, MovesAValueThatCannotBeCopied) {
    Result<std::unique_ptr<int>> made = std::make_unique<int>(5);
    ASSERT_TRUE(made);
    std::unique_ptr<int> taken = std::move(made).value();
    ASSERT_NE(taken, nullptr);
    EXPECT_EQ(*taken, 5);
}

TEST(Result, ReachesTheValueThroughTheArrow) {
    Result<std::string> name = std::string("Ring Road");
    EXPECT_EQ(name->size(), 9u);
    EXPECT_EQ(*name, "Ring Road");
}

TEST(Result, KeepsAFailureOfAnOperationWithoutAValue) {
    Result<> done;
    EXPECT_TRUE(done.ok());
    EXPECT_EQ(done.error(), "");

    Result<> refused = fail("progress.sqlite: disk full");
    EXPECT_FALSE(refused);
    EXPECT_EQ(refused.error(), "progress.sqlite: disk full");
}

}  // namespace
}  // namespace engine
