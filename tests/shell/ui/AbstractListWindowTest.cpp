/*
 * Checks how a list window sizes its scroll area and how setup() fills it: the nodes given to
 * setNodes() become children of the scroll's inner container, each at the point the placement
 * creator returns for its index. The tests hand over nodes and creator first, because setup() is
 * the step that does the placing.
 */
#include "shell/ui/AbstractListWindow.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <vector>

#include "engine/core/AutoreleasePool.h"
#include "engine/core/RefPtr.h"
#include "engine/ui/ScrollView.h"

namespace Tavrino {
namespace {

using engine::RefPtr;
using engine::Size;
using engine::Vec2;

TEST(AbstractListWindow, ListFillsTheWindowBelowTheHeaderBand) {
    RefPtr<AbstractListWindow> window = AbstractListWindow::create();
    window->setContentSize(Size(510, 600));
    // Centred at (255, 240), a 500 x 480 list spans x 5 to 505 and y 0 to 480, which leaves the
    // top 120 of the window's 600 free.
    EXPECT_EQ(window->getScroll()->getContentSize(), Size(500, 480));
    EXPECT_EQ(window->getScroll()->getPosition(), Vec2(255, 240));
    EXPECT_EQ(window->getScroll()->getAnchorPoint(), Vec2(0.5f, 0.5f));
    window->setInnerSize(Size(500, 1200));
    EXPECT_EQ(window->getInnerSize(), Size(500, 1200));
    EXPECT_EQ(window->getScroll()->getInnerContainerSize(), Size(500, 1200));
}

TEST(AbstractListWindow, SetupPlacesTheNodesInOrderEvenWhenTheCallersVectorIsGone) {
    RefPtr<AbstractListWindow> window = AbstractListWindow::create();
    std::vector<engine::Node*> expected;
    {
        auto nodes = std::make_unique<std::vector<engine::Node*>>();
        for (int i = 0; i < 3; ++i) nodes->push_back(engine::Node::create());
        // Bare pointers hold no reference, so this copy cannot keep the nodes alive; it only lets
        // identity and order be compared later.
        expected = *nodes;
        window->setNodes(*nodes);
    }
    // The pool drains between frames: the window's own references keep the nodes alive.
    engine::AutoreleasePool::getInstance().drain();
    std::vector<int> asked;
    // Returns y 1100, 900 and 700 for indexes 0, 1 and 2; the recorded indexes show one request
    // per node, in list order.
    window->setNodePlacementCreator([&asked](int i) {
        asked.push_back(i);
        return Vec2(250, 1100 - 200.0f * i);
    });
    window->setup();
    EXPECT_EQ(asked, (std::vector<int>{0, 1, 2}));
    const auto& placed = window->getScroll()->getInnerContainer()->getChildren();
    ASSERT_EQ(placed, expected);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(placed[i]->getPosition(), Vec2(250, 1100 - 200.0f * i));
}

TEST(AbstractListWindow, SetupOfAnEmptyListAsksNothing) {
    RefPtr<AbstractListWindow> window = AbstractListWindow::create();
    bool asked = false;
    window->setNodePlacementCreator([&asked](int) {
        asked = true;
        return Vec2();
    });
    window->setNodes({});
    window->setup();
    EXPECT_FALSE(asked);
    EXPECT_TRUE(window->getScroll()->getInnerContainer()->getChildren().empty());
}

TEST(AbstractListWindow, SetupWithoutPlacementCreatorThrowsNamingTheWindow) {
    RefPtr<AbstractListWindow> window = AbstractListWindow::create();
    window->setName("skins");
    window->setNodes({engine::Node::create()});
    try {
        window->setup();
        FAIL() << "no error";
    } catch (const std::logic_error& error) {
        // The message has to carry both the class and the name set above, so that the failing
        // window can be told from others.
        EXPECT_NE(std::string(error.what()).find("AbstractListWindow \"skins\""), std::string::npos) << error.what();
    }
    // The error must come before any node is added, leaving no half-filled list.
    EXPECT_TRUE(window->getScroll()->getInnerContainer()->getChildren().empty());
}

}  // namespace
}  // namespace Tavrino
