/*
 * Checks the tool bar's table of tools: stepping runs through the whole table and round again, and
 * the key shown for a tool is its own.
 */
#include "editor/EditorToolBar.h"

#include <gtest/gtest.h>

#include <iterator>
#include <set>
#include <string>

namespace Tavrino {
namespace {

TEST(EditorToolBar, StepsThroughEveryToolAndBackToTheFirst) {
    std::set<EditorTool> seen;
    EditorTool tool = EditorToolBar::TOOLS[0];
    // Takes as many steps as there are tools. A shorter circle would repeat a tool and leave the
    // set too small.
    for (std::size_t i = 0; i < std::size(EditorToolBar::TOOLS); ++i) {
        seen.insert(tool);
        tool = EditorToolBar::after(tool);
    }
    EXPECT_EQ(seen.size(), std::size(EditorToolBar::TOOLS));
    EXPECT_EQ(tool, EditorToolBar::TOOLS[0]);
}

TEST(EditorToolBar, NoTwoToolsShowTheSameKey) {
    std::set<std::string> keys;
    for (EditorTool tool : EditorToolBar::TOOLS) {
        SCOPED_TRACE(EditorToolBar::keyOf(tool));
        // The insert reports false when an earlier tool already shows this key.
        EXPECT_TRUE(keys.insert(EditorToolBar::keyOf(tool)).second);
    }
}

}  // namespace
}  // namespace Tavrino
