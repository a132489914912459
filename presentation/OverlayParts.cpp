#include "presentation/OverlayParts.h"

#include "engine/ui/ImageView.h"
#include "services/I18N.h"
#include "simulation/Random.h"
#include "shell/ui/TTUSizing.h"
#include "simulation/TTU.h"

namespace Tavrino::OverlayParts {

std::string commonText(const std::string& key) { return Loc::I18N::getInstance().get(Loc::I18N::COMMON).get(key); }

CommonButton* makeButton(const engine::Size& size, const std::string& text, CommonButton::Color color,
                         const std::string& iconFile, float iconHeight) {
    engine::ImageView* icon = iconFile.empty() ? nullptr : engine::ImageView::create(iconFile);
    return CommonButton::createButton(size, text, 1.5f * TTU::getInterfaceScale(), color, icon, iconHeight,
                                      CommonButton::PreferredBound::HEIGHT, true);
}

std::string randomPhrase(const engine::ValueVector& phrases) {
    if (phrases.empty()) return {};
    return phrases[static_cast<std::size_t>(Random::next(static_cast<int>(phrases.size())))].asString();
}

}  // namespace Tavrino::OverlayParts
