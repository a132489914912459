#include "progress/screens/ListScreenLayout.h"

#include <algorithm>

#include "shell/ui/TTUSizing.h"
#include "simulation/TTU.h"

namespace Tavrino {

ListScreenLayout ListScreenLayout::forScreen(const engine::Size& visible, const engine::Size& designSize) {
    const float k = TTU::getInterfaceScale();
    ListScreenLayout layout;
    layout.scale = std::min(k, visible.width * MAX_WIDTH_SHARE / designSize.width);
    // The gap above the window that the design size leaves at the interface scale.
    const float topGap = visible.height - (designSize.height - REST_DROP) * k;
    const float height = (visible.height - topGap) / layout.scale + REST_DROP;
    layout.windowSize = engine::Size(designSize.width, std::max(designSize.height, height));
    layout.restPosition = engine::Vec2(visible.width * 0.5f, -REST_DROP * layout.scale);
    return layout;
}

}  // namespace Tavrino
