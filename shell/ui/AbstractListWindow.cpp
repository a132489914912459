/*
 * Adds a vertical scroll view to the panel and fills it from a list of nodes. The caller sets the
 * sizes, the nodes and the placement function in whatever order suits, then calls setup, the one
 * step that positions the nodes and puts them into the scroll view.
 */
#include "shell/ui/AbstractListWindow.h"

#include <stdexcept>

#include "engine/ui/ScrollView.h"

namespace Tavrino {

using engine::Size;
using engine::Vec2;

AbstractListWindow* AbstractListWindow::create() { return engine::createNode<AbstractListWindow>(); }

bool AbstractListWindow::init() {
    if (!AbstractWindow::init()) return false;
    scroll_ = engine::ScrollView::create();
    if (!scroll_) return false;
    scroll_->setDirection(engine::ScrollView::Direction::VERTICAL);
    const Size& size = getContentSize();
    const Size scrollSize(size.width - SIDE_MARGIN, size.height - SIDE_MARGIN);
    scroll_->setContentSize(scrollSize);
    scroll_->setInnerContainerSize(scrollSize);
    scroll_->setScrollBarEnabled(false);
    scroll_->setAnchorPoint(Vec2(0.5f, 0.5f));
    scroll_->setPosition(Vec2(size.width / 2, size.height / 2));
    addChild(scroll_);
    return true;
}

void AbstractListWindow::setContentSize(const Size& size) {
    AbstractWindow::setContentSize(size);
    // The scroll view does not exist until init has made it; a resize before that sizes only the
    // panel.
    if (!scroll_) return;
    // A window of 400 by 520 gets a list of 390 by 400 centred at y = 260 - 60 = 200, so it spans
    // 0 to 400 and leaves the top 120 free.
    scroll_->setContentSize(Size(size.width - SIDE_MARGIN, size.height - HEADER_BAND));
    scroll_->setPosition(Vec2(size.width / 2, size.height / 2 - HEADER_BAND / 2));
}

void AbstractListWindow::setInnerSize(const Size& size) {
    innerSize_ = size;
    scroll_->setInnerContainerSize(size);
}

void AbstractListWindow::setNodes(const std::vector<engine::Node*>& nodes) {
    // Replaces the stored list only; nodes that setup has already added stay in the scroll view.
    nodes_.assign(nodes.begin(), nodes.end());
}

void AbstractListWindow::setNodePlacementCreator(NodePlacementCreator creator) {
    placementCreator_ = std::move(creator);
}

void AbstractListWindow::setup() {
    if (!placementCreator_) {
        const std::string name = getName().empty() ? "" : " \"" + getName() + "\"";
        throw std::logic_error("AbstractListWindow" + name + ": setup() needs a node placement creator");
    }
    for (std::size_t i = 0; i < nodes_.size(); ++i) {
        engine::Node* node = nodes_[i].get();
        // A null entry is skipped but keeps its index: in {a, null, c}, c is still placed as item
        // 2.
        if (!node) continue;
        node->setPosition(placementCreator_(static_cast<int>(i)));
        scroll_->addChild(node);
    }
}

}  // namespace Tavrino
