/*
 * Hands the shared switch factory a getter and a setter over the AudioManager's music flag, so the
 * button holds no state that could drift from the setting.
 */
#include "shell/ui/MusicButton.h"

#include "services/AudioManager.h"
#include "shell/ui/SwitchButton.h"

namespace Tavrino {

CommonButton* MusicButton::createButton(const engine::Size& size, float scale, CommonButton::Color color,
                                        float iconHeight) {
    return SwitchButton::createButton(
        size, scale, color, iconHeight,
        {[] { return AudioManager::getInstance().isMusicEnabled(); },
         [](bool on) { AudioManager::getInstance().setMusicEnabled(on); }, ON_IMAGE, OFF_IMAGE});
}

}  // namespace Tavrino
