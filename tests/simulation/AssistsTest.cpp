/*
 * Checks that lists of assist names and the flags in Assists convert into each other, and that one
 * unknown name fails the whole read.
 */
#include "simulation/Assists.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Tavrino {
namespace {

TEST(Assists, ReadsNamesInAnyOrderAndWritesThemInTheirOwn) {
    struct Case {
        std::vector<std::string> names;
        Assists assists;
        std::vector<std::string> written;
    };
    // In the last row the names come in reverse: the flags keep no order, so toNames() writes
    // more-lives first again.
    const Case cases[] = {
        {{}, {}, {}},
        {{"more-lives"}, {.moreLives = true}, {"more-lives"}},
        {{"safe-hits"}, {.safeHits = true}, {"safe-hits"}},
        {{"safe-hits", "more-lives"}, {.moreLives = true, .safeHits = true}, {"more-lives", "safe-hits"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.written.empty() ? "none" : c.written.front());
        const engine::Result<Assists> read = Assists::fromNames(c.names);
        ASSERT_TRUE(read) << read.error();
        EXPECT_EQ(*read, c.assists);
        EXPECT_EQ(read->toNames(), c.written);
        EXPECT_EQ(read->any(), !c.written.empty());
    }
    const Assists all{.moreLives = true, .safeHits = true};
    EXPECT_EQ(all.toNames(), Assists::getNames()) << "every assist is named";
}

TEST(Assists, RefusesANameTheGameDoesNotHave) {
    // The known name comes first, so the read must go on past it, and the error quotes just the
    // name that failed.
    const engine::Result<Assists> read = Assists::fromNames({"more-lives", "wide-ledges"});
    ASSERT_FALSE(read);
    EXPECT_EQ(read.error(), "unknown assist 'wide-ledges'");
}

}  // namespace
}  // namespace Tavrino
