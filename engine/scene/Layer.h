#pragma once

#include "engine/scene/Node.h"

namespace engine {

/// A screen-sized container: as large as the visible area, positioned by its bottom-left
/// corner, scaled and rotated about its centre unless its anchor is moved. It stays as large
/// as the visible area when that changes, unless it was given a size of its own.
class Layer : public Node {
public:
    static Layer* create();
    bool init() override;

    /// Whether the layer takes the visible area's new size when it changes; true from `init`.
    void setFollowsVisibleSize(bool follows) { followsVisibleSize_ = follows; }
    bool isFollowingVisibleSize() const { return followsVisibleSize_; }
    /// A layer that follows the visible size takes it; subclasses that override this call it first.
    void onVisibleSizeChanged(const Size& visibleSize) override;

private:
    bool followsVisibleSize_ = true;
};

}  // namespace engine
