/*
 * Checks that a deflater reports to its listener only when a stored contact meets a big ball, and
 * that the report carries the contact point. A copy keeps the cell but not the contact.
 */
#include "simulation/Deflater.h"

#include <gtest/gtest.h>

#include "tests/simulation/support/ObjectTestDoubles.h"

namespace Tavrino {
namespace {

using engine::Vec2;
using test::ballAt;

TEST(Deflater, MakesABigBallSmallOnceAndLeavesASmallOneAlone) {
    Deflater deflater(Vec2(2, 7), BallHandler::NONE);
    EXPECT_EQ(deflater.getBodyRect(), engine::Rect(2, 7, 1, 1));
    test::RecordingStateReceiver rules;
    deflater.setListener(&rules);

    BallHandler small = ballAt(Vec2(2.5f, 6.5f));
    deflater.contact(Vec2(2.5f, 7));
    deflater.notify(small);
    EXPECT_TRUE(rules.reports.empty());

    BallHandler big = ballAt(Vec2(2.5f, 6.3f), BallHandler::BIG);
    // The contact is still stored after the small ball. Nothing here shrinks the big one, so the
    // silence on its second notify comes from the deflater itself.
    deflater.notify(big);
    ASSERT_EQ(rules.reports.size(), 1u);
    EXPECT_EQ(rules.reports[0].code, 4);
    EXPECT_EQ(rules.reports[0].point, Vec2(2.5f, 7));
    deflater.notify(big);
    EXPECT_EQ(rules.reports.size(), 1u);
}

TEST(Deflater, CopyIsAnUntouchedDeflaterInTheSameCell) {
    Deflater deflater(Vec2(2, 7), BallHandler::NONE);
    deflater.contact(Vec2(2.5f, 7));
    auto copy = deflater.copy();
    auto* copied = dynamic_cast<Deflater*>(copy.get());
    ASSERT_NE(copied, nullptr);
    EXPECT_FALSE(copied->isInContact());
    EXPECT_EQ(copied->getBodyRect(), deflater.getBodyRect());
}

}  // namespace
}  // namespace Tavrino
