/*
 * Checks that key caps and pad controls keep their proportions whatever the height of the row they
 * are made for. Each control is built at a height of 80 as the measure, then at 40 and 120, and
 * shapeOf() turns each one's size into ratios to its row height so that the three can be compared.
 */
#include "presentation/ControlCaps.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/base/EventDispatcher.h"
#include "engine/core/RefPtr.h"
#include "engine/scene/Node.h"
#include "tests/support/RunningScene.h"

namespace Tavrino {
namespace {

/// A control's width, and its first child's height (the name or mark on it), per unit of the
/// row's height.
struct Shape {
    float width;
    float mark;
};

Shape shapeOf(engine::Node& control, float height) {
    const engine::Rect box = control.getBoundingBox();
    EXPECT_NEAR(box.size.height, height, 0.5f) << "as high as the row";
    EXPECT_GE(box.size.width, height - 0.5f) << "never narrower than high";
    float mark = 0;
    if (!control.getChildren().empty()) {
        // The child's box is in the control's own space, while the control's box above is in its
        // parent's, so the control's scale has to be applied. A mark 60 high in a control scaled
        // by 0.5 counts as 30, which in a row of 40 gives 0.75.
        mark = control.getChildren().front()->getBoundingBox().size.height * control.getScaleY();
    }
    return {box.size.width / height, mark / height};
}

TEST(ControlCaps, AControlKeepsItsShapeAtEveryRowHeight) {
    test::RunningScene stage;
    const struct Case {
        const char* name;
        bool onPad;
    } cases[] = {
        {"A", false},
        {"Backspace", false},
        {ControlCaps::STICK, true},
        {ControlCaps::DPAD, true},
        {ControlCaps::CROSS, true},
        {"Y", true},
    };
    const auto make = [](const Case& c, float height) {
        return engine::RefPtr<engine::Node>(c.onPad ? ControlCaps::padControl(c.name, engine::PadFamily::PLAYSTATION, height)
                                                    : ControlCaps::keyCap(c.name, height));
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::RefPtr<engine::Node> usual = make(c, 80);
        ASSERT_TRUE(usual);
        const Shape expected = shapeOf(*usual, 80);
        for (float height : {40.0f, 120.0f}) {
            SCOPED_TRACE(height);
            engine::RefPtr<engine::Node> control = make(c, height);
            ASSERT_TRUE(control);
            const Shape shape = shapeOf(*control, height);
            // Fonts are drawn at whole sizes: a few per cent either way.
            EXPECT_NEAR(shape.width, expected.width, 0.05f * expected.width);
            // The added 0.01 leaves some tolerance where the mark is very small or, for a control
            // without children, 0.
            EXPECT_NEAR(shape.mark, expected.mark, 0.05f * expected.mark + 0.01f);
        }
    }
}

}  // namespace
}  // namespace Tavrino
