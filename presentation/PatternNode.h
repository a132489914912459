#pragma once

#include <functional>
#include <map>

#include "engine/scene/Node.h"

namespace Tavrino {

/// A row of identical elements side by side over the node's content width, scrolling without
/// end: cloud rows, hill and sand bands, water waves. The elements sit in an inner row that
/// starts one element left of the origin and reaches at least one element past the covered
/// width, so the row may be offset by up to one element either way without showing a gap.
class PatternNode : public engine::Node {
public:
    /// Makes element number `index` (from 0, left to right).
    using Creator = std::function<engine::Node*(int index)>;

    static PatternNode* create();
    bool init() override;

    /// Width and height of one element; the width is the repeat step.
    void setElementSize(const engine::Size& size) { elementSize_ = size; }
    const engine::Size& getElementSize() const { return elementSize_; }
    void setCreator(Creator creator) { creator_ = std::move(creator); }
    /// With `onSight`, `setup` builds nothing and each drawing builds only the elements that
    /// fall on the screen inside the clips in force (and one more either side), letting go of those that left it: for
    /// rows far wider than the screen. Set before `setup`.
    void setBuiltOnSight(bool onSight) { builtOnSight_ = onSight; }
    /// Builds the elements for the current sizes, after the sizes and the creator are set, and
    /// again after the content width changed; the scroll phase is kept. Does nothing without a
    /// creator or with an element width that is not positive.
    void setup();
    /// Draws the row, built on sight first when asked for.
    void visit(engine::Renderer& renderer, const engine::VisitState& parent) override;

    /// The scroll phase in (−1, 1), in element widths: the remainder of `v` keeps its sign.
    void setScrolling(float v);
    float getScrolling() const { return scrolling_; }
    /// Moves the phase by `d` element widths; positive steps move the row to the right.
    void scrollFor(float d);
    /// Places the inner row at the current phase; runs every frame once the owner calls
    /// `scheduleUpdate`.
    void update(float dt) override;

    engine::Node* getInnerRow() const { return innerRow_; }

private:
    /// The number of the last element position: positions run from -1 (the spare one left of
    /// the origin) to this.
    int lastPosition() const;
    /// Keeps exactly the elements at positions `first` to `last` built.
    void keepBuilt(int first, int last);

    float scrolling_ = 0;
    bool builtOnSight_ = false;
    bool isReady_ = false;
    /// The built elements by position.
    std::map<int, engine::Node*> built_;
    engine::Size elementSize_;
    Creator creator_;
    engine::Node* innerRow_ = nullptr;
};

}  // namespace Tavrino
