/*
 * Tests the node tree in two groups. The first works on nodes outside a running scene and covers
 * transforms, child order and lookup, ownership, inherited colour and the drawing order. The
 * second runs a scene on the director and steps it frame by frame, to check when updates and
 * timers fire while nodes are added, removed or paused. Nodes that must outlive their place in the
 * tree are held by a counted pointer, since a parent's reference ends with the removal.
 */
#include "engine/scene/Node.h"

#include <gtest/gtest.h>

#include "engine/base/Director.h"
#include "engine/core/AutoreleasePool.h"
#include "engine/core/RefPtr.h"
#include "engine/scene/Scene.h"

namespace engine {
namespace {

// Rotations go through rounded floating-point maths, so points are compared within a thousandth
// and not exactly.
void expectNear(Vec2 actual, Vec2 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f);
    EXPECT_NEAR(actual.y, expected.y, 1e-3f);
}

// A point is taken relative to the anchor, scaled, turned and then moved to the position. For the
// case scaled about the anchor, (4, 2) - (2, 1) = (2, 1), which times (2, 3) gives (4, 3). With
// the anchor ignored for position its offset is added back: (0, 0) becomes (-2, -1), doubled (-4,
// -2), and plus (2, 1) it ends at (-2, -1).
TEST(Node, MapsPointsToItsParentThroughAnchorScaleAndRotation) {
    struct Case {
        const char* name;
        Vec2 position;
        Vec2 anchor;
        Size size;
        float scaleX, scaleY, rotation;
        bool ignoreAnchor;
        Vec2 local;
        Vec2 parent;
    };
    const Case cases[] = {
        {"plain offset", {10, 20}, {0, 0}, {4, 2}, 1, 1, 0, false, {1, 1}, {11, 21}},
        {"centre anchor", {10, 20}, {0.5f, 0.5f}, {4, 2}, 1, 1, 0, false, {2, 1}, {10, 20}},
        {"scaled about the anchor", {0, 0}, {0.5f, 0.5f}, {4, 2}, 2, 3, 0, false, {4, 2}, {4, 3}},
        // Positive rotation turns clockwise: +x goes to -y.
        {"quarter turn clockwise", {0, 0}, {0, 0}, {1, 1}, 1, 1, 90, false, {1, 0}, {0, -1}},
        {"rotation about the anchor", {5, 5}, {0.5f, 0.5f}, {2, 2}, 1, 1, 180, false, {2, 1}, {4, 5}},
        // A layer-like node places its corner, but still scales about its centre.
        {"anchor ignored for position", {10, 0}, {0.5f, 0.5f}, {4, 2}, 1, 1, 0, true, {0, 0}, {10, 0}},
        {"corner placed, scaled about the centre", {0, 0}, {0.5f, 0.5f}, {4, 2}, 2, 2, 0, true, {0, 0}, {-2, -1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RefPtr<Node> node = Node::create();
        node->setPosition(c.position);
        node->setAnchorPoint(c.anchor);
        node->setContentSize(c.size);
        node->setScale(c.scaleX, c.scaleY);
        node->setRotation(c.rotation);
        node->setIgnoreAnchorPointForPosition(c.ignoreAnchor);
        expectNear(node->getNodeToParentTransform().apply(c.local), c.parent);
        // The same pair of points read backwards checks the inverse, so a new case needs a scale
        // other than zero.
        expectNear(node->getParentToNodeTransform().apply(c.parent), c.local);
    }
}

TEST(Node, ConvertsBetweenNodeAndWorldThroughEveryAncestor) {
    RefPtr<Node> root = Node::create();
    Node* middle = Node::create();
    Node* leaf = Node::create();
    root->addChild(middle);
    middle->addChild(leaf);
    root->setPosition(100, 0);
    middle->setScale(2);
    middle->setPosition(10, 10);
    leaf->setPosition(5, 0);
    leaf->setRotation(90);

    // The leaf turns (1, 0) into (0, -1) and moves it to (5, -1); the middle node doubles that and
    // adds 10 to reach (20, 8); the root adds 100 to x.
    expectNear(leaf->convertToWorldSpace(Vec2(1, 0)), Vec2(120, 8));
    expectNear(leaf->convertToNodeSpace(Vec2(120, 8)), Vec2(1, 0));
    leaf->setContentSize(Size(2, 2));
    leaf->setAnchorPoint(Vec2(0.5f, 0.5f));
    expectNear(leaf->convertToNodeSpaceAR(leaf->convertToWorldSpaceAR(Vec2(0.25f, -0.5f))), Vec2(0.25f, -0.5f));
    // Relative to the anchor, (0, 0) is the anchor itself, which lies at the leaf's position
    // whatever its size or rotation: 5 * 2 + 10 + 100 = 120 and 0 * 2 + 10 = 10.
    expectNear(leaf->convertToWorldSpaceAR(Vec2(0, 0)), Vec2(120, 10));
}

TEST(Node, ConvertsFromAZeroScaleNodeWithoutNonsense) {
    RefPtr<Node> node = Node::create();
    node->setScale(0);
    Vec2 converted = node->convertToNodeSpace(Vec2(3, 4));
    // A zero scale has no inverse, so no particular point is expected, only finite numbers.
    EXPECT_TRUE(std::isfinite(converted.x) && std::isfinite(converted.y));
}

TEST(Node, BoundingBoxCoversTheRotatedContent) {
    RefPtr<Node> node = Node::create();
    node->setContentSize(Size(4, 2));
    node->setAnchorPoint(Vec2(0.5f, 0.5f));
    node->setPosition(10, 10);
    node->setRotation(90);
    // The 4 x 2 content turned about its centre at (10, 10) is 2 wide and 4 high, hence 9..11 and
    // 8..12.
    Rect box = node->getBoundingBox();
    EXPECT_NEAR(box.getMinX(), 9, 1e-4);
    EXPECT_NEAR(box.getMaxX(), 11, 1e-4);
    EXPECT_NEAR(box.getMinY(), 8, 1e-4);
    EXPECT_NEAR(box.getMaxY(), 12, 1e-4);
}

TEST(Node, OrdersChildrenByZThenByArrival) {
    RefPtr<Node> parent = Node::create();
    struct Child {
        const char* name;
        int z;
    };
    // The two at -1 come first, then the three at 0 as they arrived, then the one at 2.
    const Child children[] = {{"a", 0}, {"b", -1}, {"c", 0}, {"d", 2}, {"e", -1}, {"f", 0}};
    for (const Child& c : children) parent->addChild(Node::create(), c.z, c.name);

    std::string order;
    for (Node* child : parent->getChildren()) order += child->getName();
    EXPECT_EQ(order, "beacfd");

    // Changing the order of a child already in the tree has to sort it again: a moves from the
    // third place to the end and the others keep their sequence.
    parent->getChildByName("a")->setLocalZOrder(3);
    order.clear();
    for (Node* child : parent->getChildren()) order += child->getName();
    EXPECT_EQ(order, "becfda");
}

TEST(Node, FindsChildrenByTagAndName) {
    RefPtr<Node> parent = Node::create();
    Node* tagged = Node::create();
    // The type of the third argument decides whether the child gets a tag or a name.
    parent->addChild(tagged, 0, 7);
    parent->addChild(Node::create(), 0, "named");
    EXPECT_EQ(parent->getChildByTag(7), tagged);
    EXPECT_EQ(parent->getChildByTag(8), nullptr);
    EXPECT_NE(parent->getChildByName("named"), nullptr);
    parent->removeChildByTag(7);
    EXPECT_EQ(parent->getChildByTag(7), nullptr);
    EXPECT_EQ(parent->getChildrenCount(), 1u);
}

TEST(Node, ParentKeepsItsChildrenAliveAndReleasesThem) {
    RefPtr<Node> parent = Node::create();
    Node* child = Node::create();
    parent->addChild(child);
    // Draining drops the pool's reference to the new child, so the count of 1 that follows is the
    // parent's alone.
    AutoreleasePool::getInstance().drain();
    EXPECT_EQ(child->getReferenceCount(), 1u);
    EXPECT_EQ(child->getParent(), parent.get());

    // Takes a second reference before the removal; without it the child would be freed and the
    // checks below would read a dead object.
    RefPtr<Node> watcher(child);
    child->removeFromParent();
    EXPECT_EQ(child->getParent(), nullptr);
    EXPECT_EQ(child->getReferenceCount(), 1u);
}

TEST(Node, DoesNotCascadeOpacityOrColourUnlessAskedTo) {
    RefPtr<Node> parent = Node::create();
    Node* child = Node::create();
    parent->addChild(child);
    parent->setOpacity(128);
    parent->setColor(Color3B{255, 0, 0});
    child->setOpacity(128);

    EXPECT_EQ(child->getDisplayedOpacity(), 128);
    EXPECT_EQ(child->getDisplayedColor(), Color3B::WHITE);
    // Switching the cascade on has to reach existing children at once. The opacities multiply as
    // 128 * 128 / 255, about 64, and the child's white takes on the parent's red.
    parent->setCascadeOpacityEnabled(true);
    parent->setCascadeColorEnabled(true);
    EXPECT_EQ(child->getDisplayedOpacity(), 64);
    EXPECT_EQ(child->getDisplayedColor(), (Color3B{255, 0, 0}));
}

TEST(Node, CollectsOnlyVisibleNodesInDrawingOrder) {
    RefPtr<Node> root = Node::create();
    root->setName("root");
    Node* behind = Node::create();
    Node* front = Node::create();
    Node* hidden = Node::create();
    Node* insideHidden = Node::create();
    root->addChild(front, 1, "front");
    root->addChild(behind, -1, "behind");
    root->addChild(hidden, 0, "hidden");
    hidden->addChild(insideHidden, 0, "insideHidden");
    // Hiding a node leaves out its whole subtree: the child inside is still visible by its own
    // flag but must not be listed.
    hidden->setVisible(false);

    std::vector<const Node*> nodes;
    root->collectInDrawingOrder(nodes);
    std::string order;
    for (const Node* node : nodes) order += node->getName() + " ";
    // Children with a negative order come before their parent and the others after it.
    EXPECT_EQ(order, "behind root front ");
}

/// Runs a test scene on the director and removes it afterwards.
class RunningSceneTest : public ::testing::Test {
protected:
    void SetUp() override {
        scene_ = Scene::create();
        Director::getInstance().runWithScene(scene_);
    }
    void TearDown() override { Director::getInstance().reset(); }
    void frame(float dt = 1.0f / 60) { Director::getInstance().drawFrame(dt); }

    // Set anew for each test and usable until the director is reset.
    Scene* scene_ = nullptr;
};

/// A node whose update runs a callback, for tests that change the tree from inside a frame.
class Updating : public Node {
public:
    // The update is scheduled here, before the node has a parent, so the order of creation is the
    // order of updates. The callback may be null for a node that only counts.
    static Updating* create(std::function<void(Updating*)> onUpdate) {
        Updating* node = createNode<Updating>();
        node->onUpdate_ = std::move(onUpdate);
        node->scheduleUpdate();
        return node;
    }
    void update(float) override {
        // Counted before the callback, which may remove the node it is called for.
        ++updates;
        if (onUpdate_) onUpdate_(this);
    }
    int updates = 0;

private:
    std::function<void(Updating*)> onUpdate_;
};

TEST_F(RunningSceneTest, NodeMayRemoveItselfOrASiblingDuringItsUpdate) {
    // Updates run in the order they were scheduled: the sibling's would come after its remover's.
    Updating* sibling = nullptr;
    Updating* selfRemover = Updating::create([](Updating* self) { self->removeFromParent(); });
    // Captures the variable by reference, because the sibling is created only afterwards; it must
    // be set before the first frame runs.
    Updating* siblingRemover = Updating::create([&sibling](Updating*) { sibling->removeFromParent(); });
    sibling = Updating::create(nullptr);
    scene_->addChild(selfRemover);
    scene_->addChild(siblingRemover);
    scene_->addChild(sibling);
    // Keeps both nodes alive for the checks at the end. The second frame needs it too, as the
    // remover is still in the scene and calls the sibling again.
    RefPtr<Updating> watchSelf(selfRemover), watchSibling(sibling);

    frame();
    frame();
    EXPECT_EQ(scene_->getChildrenCount(), 1u);
    EXPECT_EQ(watchSelf->updates, 1);
    EXPECT_EQ(watchSibling->updates, 0);
}

TEST_F(RunningSceneTest, TimerMayRemoveAndFreeItsOwnNode) {
    Node* node = Node::create();
    scene_->addChild(node);
    int calls = 0;
    node->schedule([node, &calls](float) {
        // Counted before the removal, as the closure may be destroyed together with its node.
        ++calls;
        node->removeFromParent();  // the last reference: the node dies inside its own timer
    }, "t");
    frame();
    frame();
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(scene_->getChildrenCount(), 0u);
}

TEST_F(RunningSceneTest, NodeOutsideTheSceneDoesNotUpdateUntilItEnters) {
    RefPtr<Updating> node = Updating::create(nullptr);
    frame();
    EXPECT_EQ(node->updates, 0);
    scene_->addChild(node.get());
    frame();
    EXPECT_EQ(node->updates, 1);
    // Without cleanup the update stays registered but rests while the node is outside the scene,
    // so adding the node again is enough to continue.
    node->removeFromParentAndCleanup(false);
    frame();
    EXPECT_EQ(node->updates, 1);
    scene_->addChild(node.get());
    frame();
    EXPECT_EQ(node->updates, 2) << "a node removed without cleanup keeps its update";
    // The plain removal includes cleanup, so after the next addition the count stays at 2 unless
    // the update is scheduled anew.
    node->removeFromParent();
    scene_->addChild(node.get());
    frame();
    EXPECT_EQ(node->updates, 2) << "cleanup drops the update for good";
}

TEST_F(RunningSceneTest, PauseStopsOnlyThatNodesUpdatesAndTimers) {
    Updating* parent = Updating::create(nullptr);
    Updating* child = Updating::create(nullptr);
    parent->addChild(child);
    scene_->addChild(parent);
    int ticks = 0;
    parent->schedule([&ticks](float) { ++ticks; }, "tick");

    parent->pause();
    frame();
    EXPECT_EQ(parent->updates, 0);
    EXPECT_EQ(ticks, 0);
    // The pause doesn't pass down the tree: the child of a paused parent keeps updating.
    EXPECT_EQ(child->updates, 1);
    parent->resume();
    frame();
    EXPECT_EQ(parent->updates, 1);
    // One tick after one frame: the frame spent paused is not made up for.
    EXPECT_EQ(ticks, 1);
}

}  // namespace
}  // namespace engine
