/*
 * Checks that the editor's window is divided without gaps or overlaps. For a range of window
 * shapes it asks for the layout, compares its four parts pair by pair, holds them against the
 * window's edges and adds up their areas.
 */
#include "editor/EditorLayout.h"

#include <gtest/gtest.h>

#include <iterator>

namespace Tavrino {
namespace {

// The comparisons are strict, so two rectangles that merely share an edge do not overlap.
// Neighbouring parts of the layout touch like that.
bool overlap(const engine::Rect& a, const engine::Rect& b) {
    return a.getMinX() < b.getMaxX() && b.getMinX() < a.getMaxX() && a.getMinY() < b.getMaxY() && b.getMinY() < a.getMaxY();
}

TEST(EditorLayout, GivesTheLevelTheStatusLineTheToolBarAndThePanelEachTheirOwnPartOfEveryWindowShape) {
    // Visible sizes in design units: the height is always 1080.
    const engine::Size shapes[] = {{1920, 1080}, {2560, 1080}, {1440, 1080}, {1080, 1080}, {607.5f, 1080}, {480, 1080}};
    for (const engine::Size& visible : shapes) {
        SCOPED_TRACE(testing::Message() << visible.width << " x " << visible.height);
        const EditorLayout layout = EditorLayout::of(visible);
        const engine::Rect parts[] = {layout.view, layout.status, layout.panel, layout.toolBar};
        for (std::size_t i = 0; i < std::size(parts); ++i) {
            for (std::size_t j = i + 1; j < std::size(parts); ++j) {
                EXPECT_FALSE(overlap(parts[i], parts[j])) << i << " covers " << j;
            }
        }
        // The level keeps a good part of the window, and nothing leaves it.
        EXPECT_GE(layout.view.size.height, visible.height / 4);
        EXPECT_GE(layout.view.size.width, visible.width / 2);
        float covered = 0;
        for (const engine::Rect& part : parts) {
            covered += part.size.width * part.size.height;
            EXPECT_GE(part.getMinX(), 0);
            EXPECT_GE(part.getMinY(), 0);
            EXPECT_LE(part.getMaxX(), visible.width);
            EXPECT_LE(part.getMaxY(), visible.height);
        }
        // The parts lie inside the window and do not overlap, so areas that add up to the whole,
        // 1920 x 1080 = 2073600 for the first shape, leave no gap.
        EXPECT_FLOAT_EQ(covered, visible.width * visible.height);
    }
}

}  // namespace
}  // namespace Tavrino
