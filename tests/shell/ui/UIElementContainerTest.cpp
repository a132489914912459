/*
 * Checks the geometry of a container cell: its content grows with the scale factor while the node
 * shrinks by it, so finer drawing leaves the size on screen alone. Icon and tick mark are placed
 * in these finer units, which is why real lengths appear multiplied by the scale in the expected
 * positions. The cells belong to no scene and no frame is run, so a setter's effect has to be
 * there as soon as it returns.
 */
#include "shell/ui/UIElementContainer.h"

#include <gtest/gtest.h>

#include "engine/core/RefPtr.h"
#include "engine/ui/ImageView.h"
#include "simulation/TTU.h"

namespace Tavrino {
namespace {

using engine::RefPtr;
using engine::Size;
using engine::Vec2;
using Direction = UIElementContainer::IconDirection;

/// An icon of the given size: a plain node with that content.
engine::Node* iconOfSize(Size size) {
    engine::Node* icon = engine::Node::create();
    icon->setContentSize(size);
    return icon;
}

TEST(UIElementContainer, DrawsFinerWhileKeepingItsRealSizeOnScreen) {
    struct Case {
        float scale;
        Size contentSize;
        float nodeScale;
    };
    // At 2.25 the content is 160 × 2.25 = 360 by 80 × 2.25 = 180, and a node scale of 1 / 2.25
    // brings it back to 160 × 80. A factor below 1 counts as 1, so the cell is never drawn coarser
    // than its real size.
    const Case cases[] = {{2.25f, {360, 180}, 1 / 2.25f}, {1, {160, 80}, 1}, {0.5f, {160, 80}, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scale);
        RefPtr<UIElementContainer> cell = UIElementContainer::createContainer(
            Size(160, 80), c.scale, UIElementContainer::ContainerType::BORDER, nullptr, 0, false, true);
        EXPECT_FLOAT_EQ(cell->getContentSize().width, c.contentSize.width);
        EXPECT_FLOAT_EQ(cell->getContentSize().height, c.contentSize.height);
        EXPECT_FLOAT_EQ(cell->getScaleX(), c.nodeScale);
        EXPECT_FALSE(cell->isPressedActionEnabled());
        EXPECT_TRUE(cell->isScale9Enabled());
    }
    // A cell from the plain create() has not been switched to finer drawing. Its setScale(2)
    // enlarges it on screen and leaves the content as it was.
    RefPtr<UIElementContainer> plain = UIElementContainer::create();
    plain->setRealContentSize(Size(160, 80));
    plain->setScale(2);
    EXPECT_EQ(plain->getContentSize(), Size(160, 80)) << "without the mode a plain scale";
    EXPECT_FLOAT_EQ(plain->getScaleX(), 2);
}

TEST(UIElementContainer, PicksTheBorderOfItsType) {
    struct Case {
        int type;
        engine::Rect insets;
    };
    // The types are given as numbers, which pins the values of the enum as well as the insets.
    const Case cases[] = {{0, {15, 15, 1, 1}}, {1, {15, 15, 1, 1}}, {2, {17, 17, 1, 1}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        RefPtr<UIElementContainer> cell = UIElementContainer::create();
        cell->setContainerType(static_cast<UIElementContainer::ContainerType>(c.type));
        EXPECT_EQ(cell->getCapInsets(), c.insets);
    }
    RefPtr<UIElementContainer> cell = UIElementContainer::create();
    // Starting from WINDOW, with its 17, shows that an unknown type keeps the insets it finds;
    // falling back to one of the other types would give 15.
    cell->setContainerType(UIElementContainer::ContainerType::WINDOW);
    cell->setContainerType(static_cast<UIElementContainer::ContainerType>(7));
    EXPECT_EQ(static_cast<int>(cell->getContainerType()), 7) << "stored";
    EXPECT_EQ(cell->getCapInsets(), engine::Rect(17, 17, 1, 1)) << "but the picture stays";
}

TEST(UIElementContainer, PlacesItsIconByDirection) {
    // A 200 × 100 cell at scale 2 (content 400 × 200, unit 2) with an icon 40 high.
    struct Case {
        int direction;
        bool centred;
        Vec2 anchor;
        Vec2 position;
    };
    // The icon lies 35 real units from the edge, 70 in the content: at 200 - 70 = 130 from the
    // bottom for direction 0 and at x = 70 for 1, 2 and 3. Direction 4 puts it at the middle,
    // raised by the padding: 100 + 2 * 6 = 112. Forced centring changes the anchor and leaves the
    // position as it is.
    const Case cases[] = {
        {0, false, {0.5f, 1}, {200, 200 - 2 * 35}},
        {0, true, {0.5f, 0.5f}, {200, 200 - 2 * 35}},
        {4, false, {0.5f, 0.5f}, {200, 100 + 2 * 6}},
        {3, false, {0, 0.5f}, {2 * 35, 100}},
        {3, true, {0.5f, 0.5f}, {2 * 35, 100}},
        {1, false, {0, 0.5f}, {2 * 35, 100}},
        {2, false, {0, 0.5f}, {2 * 35, 100}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.direction);
        RefPtr<UIElementContainer> cell = UIElementContainer::create();
        // Direction, centring and padding are set first, because setup() places the icon by them.
        cell->setIconDirection(static_cast<Direction>(c.direction));
        cell->setForceCenteredIcon(c.centred);
        cell->setCenterPadding(6);
        engine::Node* icon = iconOfSize(Size(80, 80));
        // The icon comes with its anchor in the middle, so another anchor afterwards must have
        // been set by the cell.
        icon->setAnchorPoint(Vec2(0.5f, 0.5f));
        cell->setup(Size(200, 100), 2, UIElementContainer::ContainerType::BORDER, icon, 40, false, true);
        EXPECT_EQ(cell->getIcon(), icon);
        EXPECT_EQ(icon->getAnchorPoint(), c.anchor);
        EXPECT_EQ(icon->getPosition(), c.position);
        // The icon's content is 80 high: 40 / 80 = 0.5 fits it, and the cell's scale of 2 brings
        // it to 1.
        EXPECT_FLOAT_EQ(icon->getScale(), 0.5f * 2) << "fitted to 40, then drawn twice as fine";
    }
}

TEST(UIElementContainer, NewIconReplacesTheOldOne) {
    RefPtr<UIElementContainer> cell = UIElementContainer::create();
    // The reference keeps the first icon alive once the cell has let go of it, so that its parent
    // can be checked.
    RefPtr<engine::Node> first = iconOfSize(Size(10, 10));
    cell->setIcon(first.get());
    cell->setIcon(iconOfSize(Size(10, 10)));
    EXPECT_EQ(first->getParent(), nullptr);
    EXPECT_NE(cell->getIcon(), first.get());
}

TEST(UIElementContainer, TickMarkIsMadeOnceAndKeptOnTheTopRightCorner) {
    RefPtr<UIElementContainer> cell = UIElementContainer::createContainer(
        Size(200, 100), 2, UIElementContainer::ContainerType::BORDER_YELLOW, nullptr, 0, true, true);
    engine::ImageView* tick = cell->getOkIcon();
    ASSERT_NE(tick, nullptr);
    // The corner in content units: 200 × 2 by 100 × 2. The anchor of 0.75 lets a quarter of the
    // tick mark stick out over each of the two edges.
    EXPECT_EQ(tick->getPosition(), Vec2(400, 200));
    EXPECT_EQ(tick->getAnchorPoint(), Vec2(0.75f, 0.75f));
    EXPECT_EQ(tick->getLocalZOrder(), 1);
    // Switching it on again must find the existing tick mark and not add another.
    cell->setOkIconEnabled(true);
    EXPECT_EQ(cell->getOkIcon(), tick);
    cell->setOkIconEnabled(false);
    EXPECT_FALSE(tick->isVisible());
    // The cell is resized while the tick mark is hidden, and it still has to turn up at the new
    // corner, 300 × 2 = 600.
    cell->setRealContentSize(Size(300, 100));
    cell->setOkIconEnabled(true);
    EXPECT_EQ(cell->getOkIcon(), tick);
    EXPECT_TRUE(tick->isVisible());
    EXPECT_EQ(tick->getPosition(), Vec2(600, 200));
    // The cell was given no icon, so an ImageView among its children can only be a tick mark. Each
    // match adds 1.
    std::size_t ticks = 0;
    for (engine::Node* child : cell->getChildren()) ticks += dynamic_cast<engine::ImageView*>(child) != nullptr;
    EXPECT_EQ(ticks, 1u);
}

}  // namespace
}  // namespace Tavrino
