/*
 * Works out a listing window's scale, size and resting place from the screen and the design size.
 * The scale is settled first, then the gap to keep above the window, and the height is whatever
 * fills the rest at that scale. New windows and windows on a resized screen go through the same
 * calculation, so both end up alike.
 */
#include "progress/screens/ListScreenLayout.h"

#include <algorithm>

#include "engine/base/Director.h"
#include "shell/ui/AbstractListWindow.h"
#include "shell/ui/TypicalAbstractWindowLayer.h"
#include "shell/ui/TTUSizing.h"
#include "simulation/TTU.h"

namespace Tavrino {

ListScreenLayout ListScreenLayout::forScreen(const engine::Size& visible, float pixelsPerUnit,
                                             const engine::Size& designSize) {
    const float k = TTU::getInterfaceScale();
    const float surfaceHeight = visible.height * pixelsPerUnit;
    // A surface 360 pixels high gives 540 / 360 = 1.5; one of 1080 gives 0.5, which is raised to
    // 1. A height of 0 must not be divided by.
    const float boost = surfaceHeight > 0 ? std::clamp(SMALL_SURFACE_HEIGHT / surfaceHeight, 1.0f, MAX_SMALL_SURFACE_BOOST)
                                          : 1.0f;
    ListScreenLayout layout;
    layout.scale = std::min(k * boost, visible.width * MAX_WIDTH_SHARE / designSize.width);
    // The gap above the window that the design size leaves at the interface scale, or the
    // menu's two rows.
    const float designGap = visible.height - (designSize.height - REST_DROP) * k;
    const float topGap = visible.width / k < TWO_ROWS_WIDTH ? std::max(designGap, TWO_ROWS_TOP_GAP * k) : designGap;
    // Puts the top edge topGap under the screen's top, with REST_DROP added for the part below the
    // bottom edge. A visible height of 720, a gap of 150 and a scale of 1.5 give 570 / 1.5 + 30 =
    // 410.
    const float height = (visible.height - topGap) / layout.scale + REST_DROP;
    layout.windowSize = engine::Size(designSize.width, height);
    layout.restPosition = engine::Vec2(visible.width * 0.5f, -REST_DROP * layout.scale);
    return layout;
}

ListScreenLayout ListScreenLayout::forScreen(const engine::Size& visible, const engine::Size& designSize) {
    return forScreen(visible, engine::Director::getInstance().getPixelsPerUnit(), designSize);
}

AbstractListWindow* ListScreenLayout::makeWindow(const engine::Size& visible, const engine::Size& designSize,
                                                const std::string& header) {
    AbstractListWindow* window = AbstractListWindow::create();
    if (!window) return nullptr;
    const ListScreenLayout layout = forScreen(visible, designSize);
    window->setContentSize(layout.windowSize);
    window->setScale(layout.scale);
    window->setHeader(header);
    // The position is left to the caller, which may start the window off screen for its slide in.
    window->setAnchorPoint(engine::Vec2(0.5f, 0));
    return window;
}

ListScreenLayout ListScreenLayout::fit(AbstractListWindow& window, const engine::Size& visible,
                                       const engine::Size& designSize, bool leaving) {
    const ListScreenLayout layout = forScreen(visible, designSize);
    window.setContentSize(layout.windowSize);
    window.setScale(layout.scale);
    if (!leaving) {
        // A slide in still running would carry the window on to the old screen's resting place.
        window.stopAllActionsByTag(TypicalAbstractWindowLayer::SLIDE_TAG);
        window.setPosition(layout.restPosition);
    }
    return layout;
}

}  // namespace Tavrino
