#include "engine/core/ByteOrderMark.h"

#include <gtest/gtest.h>

#include <string_view>

namespace engine {
namespace {

TEST(ByteOrderMark, IsDroppedOnlyWhenWholeAtTheStart) {
    struct Case {
        std::string_view text;
        std::string_view expected;
    };
    const Case cases[] = {
        {"\xEF\xBB\xBF" "1 press RIGHT\n", "1 press RIGHT\n"},
        {"\xEF\xBB\xBF", ""},
        {"1 press RIGHT\n", "1 press RIGHT\n"},
        {"", ""},
        // Only one mark goes; a second is the text's own.
        {"\xEF\xBB\xBF\xEF\xBB\xBFx", "\xEF\xBB\xBFx"},
        // Part of a mark, or one later in the text, is left as it is.
        {"\xEF\xBBx", "\xEF\xBBx"},
        {"x\xEF\xBB\xBF", "x\xEF\xBB\xBF"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(withoutByteOrderMark(c.text), c.expected);
    }
}

}  // namespace
}  // namespace engine
