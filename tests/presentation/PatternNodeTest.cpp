/*
 * Checks a row of repeated elements that covers a width and scrolls by a phase counted in
 * elements. setup asks the creator for one node per index and lays the nodes out from one element
 * left of the start. scrollFor and setScrolling change just the stored phase, and update turns it
 * into a position of the inner row. Creator, content size and element size are given before setup,
 * because setup builds from them.
 */
#include "presentation/PatternNode.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/RefPtr.h"

namespace Tavrino {
namespace {

using engine::Node;
using engine::RefPtr;
using engine::Size;

/// A pattern over `coveredWidth` with elements 2 wide, recording the indices it was asked for.
RefPtr<PatternNode> makePattern(float coveredWidth, std::vector<int>& indices) {
    RefPtr<PatternNode> pattern = PatternNode::create();
    pattern->setContentSize(Size(coveredWidth, 1));
    pattern->setElementSize(Size(2, 1));
    // The vector is captured by reference, so a caller declares it before the pattern and keeps it
    // for as long as the creator may run.
    pattern->setCreator([&indices](int index) {
        indices.push_back(index);
        return Node::create();
    });
    pattern->setup();
    return pattern;
}

TEST(PatternNode, CoversItsWidthWithOneSpareElementOnEachSide) {
    struct Case {
        float coveredWidth;
        std::vector<float> positions;
    };
    // The counts equal the width divided by 2, rounded up, plus 2: for 5 that is 3 + 2 = 5
    // elements. The phase stays under one element either way, so one spare at each end fills the
    // gap that scrolling opens.
    const Case cases[] = {
        {2, {-2, 0, 2}},             // as wide as one element: three elements
        {5, {-2, 0, 2, 4, 6}},       // two and a half elements: five
        {0, {-2, 0}},                // nothing to cover: the spare one and the first
        {4, {-2, 0, 2, 4}},          // exactly two: a whole spare element past the end
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.coveredWidth);
        std::vector<int> indices;
        RefPtr<PatternNode> pattern = makePattern(c.coveredWidth, indices);
        const auto& elements = pattern->getInnerRow()->getChildren();
        ASSERT_EQ(elements.size(), c.positions.size());
        for (std::size_t i = 0; i < elements.size(); ++i) {
            EXPECT_FLOAT_EQ(elements[i]->getPositionX(), c.positions[i]);
            EXPECT_EQ(indices[i], static_cast<int>(i)) << "elements are numbered from 0, left to right";
        }
    }
}

TEST(PatternNode, KeepsItsPhaseWithinOneElementKeepingTheSign) {
    RefPtr<PatternNode> pattern = PatternNode::create();
    // 1.2 elements wrap to 0.2. No element size is set, so the phase is a share of an element and
    // not a distance.
    for (int i = 0; i < 4; ++i) pattern->scrollFor(0.3f);
    EXPECT_NEAR(pattern->getScrolling(), 0.2f, 1e-5);
    pattern->setScrolling(-1.25f);
    EXPECT_FLOAT_EQ(pattern->getScrolling(), -0.25f);
    // -0.25 - 0.8 = -1.05, which wraps to -0.05 and not to 0.95.
    pattern->scrollFor(-0.8f);
    EXPECT_NEAR(pattern->getScrolling(), -0.05f, 1e-5);
}

TEST(PatternNode, PlacesTheRowAtThePhaseOnItsUpdate) {
    std::vector<int> indices;
    RefPtr<PatternNode> pattern = makePattern(4, indices);
    pattern->setScrolling(0.25f);
    EXPECT_FLOAT_EQ(pattern->getInnerRow()->getPositionX(), 0) << "the row moves only on the update";
    pattern->update(1.0f / 60);
    // A quarter of an element 2 wide is 0.5.
    EXPECT_FLOAT_EQ(pattern->getInnerRow()->getPositionX(), 0.5f);
}

TEST(PatternNode, BuildsNothingWithoutACreatorOrAnElementWidth) {
    RefPtr<PatternNode> noCreator = PatternNode::create();
    noCreator->setContentSize(Size(10, 1));
    noCreator->setElementSize(Size(2, 1));
    noCreator->setup();
    // The inner row exists even when nothing was built into it.
    EXPECT_EQ(noCreator->getInnerRow()->getChildrenCount(), 0u);

    std::vector<int> indices;
    RefPtr<PatternNode> flat = PatternNode::create();
    flat->setContentSize(Size(10, 1));
    flat->setCreator([&indices](int index) {
        indices.push_back(index);
        return Node::create();
    });
    flat->setup();
    // Without an element width there is no step to lay nodes out by, so the creator must not be
    // asked at all.
    EXPECT_TRUE(indices.empty());
}

}  // namespace
}  // namespace Tavrino
