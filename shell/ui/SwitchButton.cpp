/*
 * Ties a button to a pair of callbacks: isOn picks the icon, and a click passes the opposite value
 * to setOn and then replaces the icon with the one for the new state.
 */
#include "shell/ui/SwitchButton.h"

#include "engine/ui/ImageView.h"
#include "shell/ui/TTUSizing.h"

namespace Tavrino {

namespace {

engine::ImageView* iconFor(const SwitchButton::Setting& setting) {
    return engine::ImageView::create(setting.isOn() ? setting.onImage : setting.offImage);
}

}  // namespace

CommonButton* SwitchButton::createButton(const engine::Size& size, float scale, CommonButton::Color color,
                                         float iconHeight, Setting setting) {
    CommonButton* button = CommonButton::createButton(size, "", scale, color, iconFor(setting), iconHeight,
                                                      CommonButton::PreferredBound::HEIGHT, true);
    if (!button) return nullptr;
    // The move comes last because iconFor above still reads the setting; from here on the listener
    // owns the callbacks and image paths.
    button->addClickEventListener([setting = std::move(setting), iconHeight](engine::Widget* clicked) {
        // The state is asked for at each click instead of being kept here, so a change made
        // elsewhere is still flipped the right way.
        setting.setOn(!setting.isOn());
        engine::ImageView* icon = iconFor(setting);
        if (!icon) return;
        TTU::setProportionalHeight(icon, iconHeight);
        static_cast<CommonButton*>(clicked)->setIcon(icon);
    });
    return button;
}

}  // namespace Tavrino
