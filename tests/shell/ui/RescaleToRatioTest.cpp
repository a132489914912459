/*
 * Checks how a control's scale is split between the scale of its node and the fineness of its
 * drawing, with the mode on and off. Each run switches the mode first, then sets the scale, then
 * reads the sizes that follow.
 */
#include "shell/ui/RescaleToRatio.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/core/RefPtr.h"
#include "engine/scene/Node.h"

namespace Tavrino {
namespace {

using engine::Size;

TEST(RescaleToRatio, DrawsFinerOnlyAboveScaleOneAndOnlyWithTheModeOn) {
    struct Case {
        bool on;
        float scale;
        float nodeScale;
        float scaleFactor;
        Size contentSize;
        float unit;
    };
    // With the mode on, 2.5 gives a node scale of 0.4 and a content size of 160 * 2.5 by 80 * 2.5,
    // or 400 by 200. At 0.5 the factor stays 1 in both modes, but the mode also holds the node
    // scale at 1.
    const Case cases[] = {
        {true, 2.5f, 1 / 2.5f, 2.5f, {400, 200}, 2.5f},
        {true, 1, 1, 1, {160, 80}, 1},
        {true, 0.5f, 1, 1, {160, 80}, 1},
        {false, 2.5f, 2.5f, 2.5f, {400, 200}, 1},
        {false, 0.5f, 0.5f, 1, {160, 80}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.on ? "on, " : "off, ") + std::to_string(c.scale));
        RescaleToRatio rescale;
        if (c.on) rescale.switchOn();
        EXPECT_EQ(rescale.setRealContentSize(Size(160, 80)), Size(160, 80)) << "no factor yet";
        EXPECT_FLOAT_EQ(rescale.setScale(c.scale), c.nodeScale);
        EXPECT_FLOAT_EQ(rescale.getScaleFactor(), c.scaleFactor);
        EXPECT_FLOAT_EQ(rescale.getUnit(), c.unit);
        // Set again because the first call came before the factor was known.
        const Size content = rescale.setRealContentSize(rescale.getRealContentSize());
        EXPECT_FLOAT_EQ(content.width, c.contentSize.width);
        EXPECT_FLOAT_EQ(content.height, c.contentSize.height);
        EXPECT_EQ(rescale.getRealContentSize(), Size(160, 80)) << "the size on screen stays";
    }
}

TEST(RescaleToRatio, DrawsAnIconAsFinelyAsTheControlOnlyWithTheModeOn) {
    for (bool on : {false, true}) {
        SCOPED_TRACE(on);
        RescaleToRatio rescale;
        if (on) rescale.switchOn();
        rescale.setScale(3);
        engine::RefPtr<engine::Node> icon = engine::Node::create();
        icon->setScale(0.5f);
        rescale.drawFiner(*icon);
        // 0.5 * 3 = 1.5 with the mode on.
        EXPECT_FLOAT_EQ(icon->getScale(), on ? 1.5f : 0.5f);
    }
}

}  // namespace
}  // namespace Tavrino
