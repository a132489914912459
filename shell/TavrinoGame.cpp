/*
 * Builds the scene of the run and connects the singletons to it in a fixed order: texts, drawings
 * and event sinks, content, then the banner overlay, the splash and the back key. The back key
 * goes through PlatformDepended, which holds the action, so the key listener itself knows nothing
 * of the quit question.
 */
#include "shell/TavrinoGame.h"

#include "engine/base/Director.h"
#include "engine/base/EventDispatcher.h"
#include "engine/base/EventListener.h"
#include "game_screen/GameEventConnection.h"
#include "presentation/DrawingRegistration.h"
#include "progress/ContentRegistration.h"
#include "progress/GameProcessManager.h"
#include "progress/screens/NotificationLayerImpl.h"
#include "services/Bindings.h"
#include "services/I18N.h"
#include "services/PlatformDepended.h"
#include "services/ProgressFollowing.h"
#include "shell/QuitQuestion.h"
#include "shell/SplashLayer.h"
#include "services/TextBundles.h"

namespace Tavrino {

void TavrinoGame::init() {
    mainScene_ = engine::Scene::create();
    loadTextBundles(Loc::I18N::getInstance());
    // The drawings and the event sinks go in before the content that uses them.
    registerDrawings();
    connectGameEvents();
    followProgress();
    registerContent();

    NotificationLayerImpl* banners = NotificationLayerImpl::create();
    banners->setAnchorPoint(engine::Vec2(0, 0));
    // Handed over before the splash is made, because the splash later restores the stored progress
    // through the same manager.
    GameProcessManager::getInstance().setNotificationLayer(banners);
    mainScene_->addChild(banners, NOTIFICATION_Z);

    splash_ = SplashLayer::create();
    mainScene_->addChild(splash_);

    PlatformDepended::getInstance().setDefaultEscapeKeyAction(
        [] { QuitQuestion::ask(engine::Director::getInstance().getRunningScene()); });
    // Screens above the scene (a level and its overlays) hear the back key first.
    auto* keys = engine::EventListenerKeyboard::create();
    // Acts on release and reads the bindings at each event, so a rebound back key works at once.
    // Other keys pass on untouched.
    keys->onKeyReleased = [](engine::KeyCode key, engine::Event* event) {
        if (!Bindings::game().isBound(Bindings::Action::BACK, key)) return;
        event->stopPropagation();
        PlatformDepended::getInstance().executeDefaultEscapeKeyAction();
    };
    engine::Director::getInstance().getEventDispatcher().addEventListenerWithSceneGraphPriority(keys, mainScene_.get());
}

}  // namespace Tavrino
