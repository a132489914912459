#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <typeinfo>
#include <vector>

#include "engine/scene/Node.h"

namespace Tavrino::testing {

/// The window shapes a resize test goes between: a screen laid out at `from` and then resized
/// to `to` must look as one built at `to`.
struct Resize {
    const char* name;
    engine::Size from;  ///< surface pixels
    engine::Size to;
};
inline constexpr Resize RESIZES[] = {
    {"16:9 to 1:1", {1920, 1080}, {1080, 1080}},
    {"16:9 to 9:16", {1920, 1080}, {1080, 1920}},
    {"16:10 to 21:9", {1920, 1200}, {2520, 1080}},
};

/// Where one node of a tree lies on screen: its content rectangle in scene space (a point for
/// a node without size) and whether it is shown.
struct PlacedNode {
    std::string path;  ///< child indices from the root, with the node's type
    engine::Rect box;
    bool visible = true;
};

inline void collectLayout(const engine::Node* node, const std::string& path, std::vector<PlacedNode>& out) {
    const engine::Size& size = node->getContentSize();
    out.push_back({path + ":" + typeid(*node).name(),
                   node->getNodeToWorldTransform().apply(engine::Rect(0, 0, size.width, size.height)),
                   node->isVisible()});
    int index = 0;
    for (const engine::Node* child : node->getChildren()) collectLayout(child, path + "/" + std::to_string(index++), out);
}

/// Every node under `root`, `root` included, in drawing order.
inline std::vector<PlacedNode> layoutOf(const engine::Node* root) {
    std::vector<PlacedNode> nodes;
    collectLayout(root, "", nodes);
    return nodes;
}

/// The same nodes at the same places, within `tolerance` design units.
inline void expectSameLayout(const std::vector<PlacedNode>& actual, const std::vector<PlacedNode>& expected,
                             float tolerance = 0.01f) {
    ASSERT_EQ(actual.size(), expected.size()) << "a different number of nodes";
    for (std::size_t i = 0; i < actual.size(); ++i) {
        const PlacedNode& a = actual[i];
        const PlacedNode& e = expected[i];
        ASSERT_EQ(a.path, e.path) << "a different tree";
        EXPECT_EQ(a.visible, e.visible) << a.path;
        const float differences[] = {a.box.origin.x - e.box.origin.x, a.box.origin.y - e.box.origin.y,
                                     a.box.size.width - e.box.size.width, a.box.size.height - e.box.size.height};
        for (float difference : differences) {
            if (std::fabs(difference) > tolerance) {
                ADD_FAILURE() << a.path << " at (" << a.box.origin.x << ", " << a.box.origin.y << ") "
                              << a.box.size.width << " x " << a.box.size.height << ", expected (" << e.box.origin.x
                              << ", " << e.box.origin.y << ") " << e.box.size.width << " x " << e.box.size.height;
                break;
            }
        }
    }
}

}  // namespace Tavrino::testing
