/*
 * Checks what marking a drawing for high contrast adds to it. With the setting on, a drawing of
 * one picture must grow to ten children, with eight dark copies behind the picture and a badge at
 * the end; with it off, the drawing must stay as it was. A second test asks for the badge image
 * names alone, without any drawing.
 */
#include "presentation/ContrastMarking.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/core/RefPtr.h"
#include "engine/scene/Sprite.h"
#include "presentation/ObjectSprite.h"
#include "services/Settings.h"
#include "tests/services/support/SettingForRun.h"
#include "tests/support/RunningScene.h"

namespace Tavrino {
namespace {

using Kind = ContrastMarking::Kind;

/// A drawing of one picture, as the object drawings hold theirs.
engine::RefPtr<engine::Node> drawingOfOnePicture() {
    engine::RefPtr<engine::Node> drawing(engine::Node::create());
    drawing->addChild(ObjectSprite::create("graphics/common/ring.png", engine::Size(1, 1)));
    return drawing;
}

TEST(ContrastMarking, OutlinesEachPictureAndBadgesItsKindOnlyUnderHighContrast) {
    test::RunningScene stage;
    struct Case {
        const char* highContrast;
        Kind kind;
        std::size_t children;  ///< the picture, eight outline copies and the badge
    };
    const Case cases[] = {
        {Settings::OFF, Kind::HAZARD, 1},  {Settings::ON, Kind::HAZARD, 10},  {Settings::ON, Kind::PICK_UP, 10},
        {Settings::ON, Kind::MODIFIER, 10}, {Settings::ON, Kind::EXIT, 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.highContrast) + " " + ContrastMarking::badgeImage(c.kind));
        // Has to be in force before mark() runs, as the setting decides whether anything is added.
        test::SettingForRun contrast(Settings::HIGH_CONTRAST, c.highContrast);
        engine::RefPtr<engine::Node> drawing = drawingOfOnePicture();
        ContrastMarking::mark(drawing.get(), c.kind);
        ASSERT_EQ(drawing->getChildrenCount(), c.children);
        // The case with the setting off ends here: the one child is the picture itself, so there
        // is no outline or badge to look at.
        if (c.children == 1) continue;
        int outlines = 0;
        for (const engine::Node* child : drawing->getChildren()) {
            if (child->getLocalZOrder() < 0) {
                ++outlines;
                EXPECT_EQ(child->getColor().r, ContrastMarking::OUTLINE_SHADE) << "dark, whatever the picture's colour";
            }
        }
        EXPECT_EQ(outlines, 8);
        // The badge has to be the last child, after the outlines and the picture, and a sprite.
        const auto* badge = dynamic_cast<const engine::Sprite*>(drawing->getChildren().back());
        ASSERT_NE(badge, nullptr);
        EXPECT_FALSE(badge->isMissing()) << "the badge's picture is built";
    }
}

TEST(ContrastMarking, GivesEveryKindABadgeOfItsOwn) {
    // A set drops duplicates: two kinds sharing an image would leave 3 names, not 4.
    std::set<std::string> images;
    for (Kind kind : {Kind::HAZARD, Kind::PICK_UP, Kind::MODIFIER, Kind::EXIT}) images.insert(ContrastMarking::badgeImage(kind));
    EXPECT_EQ(images.size(), 4u);
}

}  // namespace
}  // namespace Tavrino
