/*
 * Covers the visible area with black and changes only its opacity, which starts at 0. Each fade
 * carries FADE_TAG, so the next change can find it and stop it.
 */
#include "shell/ui/CommonBackground.h"

#include "engine/action/FadeActions.h"
#include "engine/base/Director.h"

namespace Tavrino {

CommonBackground* CommonBackground::create() { return engine::createNode<CommonBackground>(); }

bool CommonBackground::init() {
    const engine::Size visible = engine::Director::getInstance().getVisibleSize();
    if (!engine::ColorLayer::init(engine::Color4B(0, 0, 0, 255), visible.width, visible.height)) return false;
    setOpacity(0);
    return true;
}

void CommonBackground::playAppearance() { fadeTo(APPEARANCE_SECONDS, APPEARED_OPACITY); }

void CommonBackground::playDisappearance() { fadeTo(DISAPPEARANCE_SECONDS, 0); }

void CommonBackground::setAppeared(bool appeared) {
    if (!appeared) return;
    // A fade still running would overwrite the opacity set here on its next step.
    stopAllActionsByTag(FADE_TAG);
    setOpacity(APPEARED_OPACITY);
}

void CommonBackground::fadeTo(float seconds, std::uint8_t opacity) {
    // A new fade replaces the running one, so fading out during the fade-in never fights it.
    stopAllActionsByTag(FADE_TAG);
    // FadeTo starts from the current opacity, so turning round in mid-fade causes no jump.
    engine::Action* fade = engine::FadeTo::create(seconds, opacity);
    fade->setTag(FADE_TAG);
    runAction(fade);
}

}  // namespace Tavrino
