/*
 * Binds the shared switch to the AudioManager's sounds flag; the lambdas capture nothing and ask
 * the singleton at each call, so they can outlive this function.
 */
#include "shell/ui/SoundButton.h"

#include "services/AudioManager.h"
#include "shell/ui/SwitchButton.h"

namespace Tavrino {

CommonButton* SoundButton::createButton(const engine::Size& size, float scale, CommonButton::Color color,
                                        float iconHeight) {
    return SwitchButton::createButton(
        size, scale, color, iconHeight,
        {[] { return AudioManager::getInstance().areSoundsEnabled(); },
         [](bool on) { AudioManager::getInstance().setSoundsEnabled(on); }, ON_IMAGE, OFF_IMAGE});
}

}  // namespace Tavrino
