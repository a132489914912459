/*
 * Checks that pausing and resuming the descendants of a node reaches children and grandchildren
 * alike but leaves the node itself running.
 */
#include "presentation/Descendants.h"

#include <gtest/gtest.h>

#include "engine/core/RefPtr.h"
#include "engine/scene/Node.h"

namespace Tavrino {
namespace {

using engine::Node;
using engine::RefPtr;

TEST(Descendants, HoldEveryNodeUnderTheGivenOneButNotItself) {
    RefPtr<Node> root = Node::create();
    Node* child = Node::create();
    Node* grandchild = Node::create();
    Node* sibling = Node::create();
    root->addChild(child);
    root->addChild(sibling);
    child->addChild(grandchild);

    Descendants::pause(root.get());
    // The root is the node passed in, so it must not be paused; the grandchild shows that the walk
    // goes deeper than direct children.
    EXPECT_FALSE(root->isPaused());
    EXPECT_TRUE(child->isPaused());
    EXPECT_TRUE(grandchild->isPaused());
    EXPECT_TRUE(sibling->isPaused());

    Descendants::resume(root.get());
    EXPECT_FALSE(child->isPaused());
    EXPECT_FALSE(grandchild->isPaused());
    EXPECT_FALSE(sibling->isPaused());
}

}  // namespace
}  // namespace Tavrino
