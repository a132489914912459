/*
 * Builds the buttons and phrases that the overlay screens share and keeps their windows within the
 * screen. A screen can take its window's first scale from `windowScale`; `refitWindow` works the
 * scale out again for a new screen size and centres the window. No state is kept here, so scale
 * and texts are read anew at each call.
 */
#include "presentation/OverlayParts.h"

#include <algorithm>

#include "engine/base/Director.h"
#include "engine/ui/ImageView.h"
#include "services/I18N.h"
#include "shell/ui/AbstractWindow.h"
#include "shell/ui/TTUSizing.h"
#include "simulation/Random.h"
#include "simulation/TTU.h"

namespace Tavrino::OverlayParts {

std::string commonText(const std::string& key) { return Loc::I18N::getInstance().get(Loc::I18N::COMMON).get(key); }

CommonButton* makeButton(const engine::Size& size, const std::string& text, CommonButton::Color color,
                         const std::string& iconFile, float iconHeight) {
    engine::ImageView* icon = iconFile.empty() ? nullptr : engine::ImageView::create(iconFile);
    return CommonButton::createButton(size, text, 1.5f * TTU::getInterfaceScale(), color, icon, iconHeight,
                                      CommonButton::PreferredBound::HEIGHT, true);
}

// For a window 561 wide on a visible width of 500, 500 × 0.94 / 561 gives about 0.84, which wins
// over an interface scale of 1. `windowWidth` must not be zero.
float windowScale(float windowWidth) {
    // A margin at each side, as much as the windows have on a wide screen at the least.
    constexpr float WIDTH_SHARE = 0.94f;
    const float visibleWidth = engine::Director::getInstance().getVisibleSize().width;
    return std::min(TTU::getInterfaceScale(), visibleWidth * WIDTH_SHARE / windowWidth);
}

void refitWindow(TypicalAbstractWindowLayer& screen, float windowWidth) {
    AbstractWindow* window = screen.getWindow();
    // A window on its way out must not be put back in the middle.
    if (!window || screen.isHiding()) return;
    window->setScale(windowScale(windowWidth));
    // As when it was built: a window taller than the screen is drawn smaller.
    window->fitInto(screen.getContentSize());
    // A slide still running would carry the window away from the centre set next.
    window->stopAllActionsByTag(TypicalAbstractWindowLayer::SLIDE_TAG);
    window->setPosition(engine::Vec2(screen.getContentSize().width / 2, screen.getContentSize().height / 2));
}

std::string randomPhrase(const engine::ValueVector& phrases) {
    if (phrases.empty()) return {};
    return phrases[static_cast<std::size_t>(Random::next(static_cast<int>(phrases.size())))].asString();
}

}  // namespace Tavrino::OverlayParts
