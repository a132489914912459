#pragma once

#include <functional>
#include <vector>

#include "engine/core/RefPtr.h"
#include "shell/ui/AbstractWindow.h"

namespace engine {
class ScrollView;
}

namespace Tavrino {

/// A window with a vertically scrolling list below its header: the caller hands over its
/// nodes and a function that gives each one's place in the scrolled content, then calls
/// `setup` to put them in.
class AbstractListWindow : public AbstractWindow {
public:
    /// The place of item i in the scrolled content (the scroll view's inner container).
    using NodePlacementCreator = std::function<engine::Vec2(int)>;

    /// The list keeps this far from the window's sides and bottom (half on each side).
    static constexpr float SIDE_MARGIN = 10;
    /// The band at the top of the window left for the header.
    static constexpr float HEADER_BAND = 120;

    static AbstractListWindow* create();
    bool init() override;

    /// Sizes the window, and the list to fill it below the header band.
    void setContentSize(const engine::Size& size) override;

    /// For callers that add to the list or scroll it.
    engine::ScrollView* getScroll() const { return scroll_; }
    const engine::Size& getInnerSize() const { return innerSize_; }
    /// The size of the scrolled content.
    void setInnerSize(const engine::Size& size);
    /// The window keeps references of its own to the nodes, so the caller's vector may go
    /// away before `setup`.
    void setNodes(const std::vector<engine::Node*>& nodes);
    void setNodePlacementCreator(NodePlacementCreator creator);
    /// Places each node by the placement creator and adds it to the list, in order.
    /// Throws std::logic_error, naming the window, when no placement creator was set.
    void setup();

private:
    engine::ScrollView* scroll_ = nullptr;
    NodePlacementCreator placementCreator_;
    std::vector<engine::RefPtr<engine::Node>> nodes_;
    engine::Size innerSize_;
};

}  // namespace Tavrino
