#pragma once

#include "engine/core/RefPtr.h"
#include "engine/scene/Scene.h"
#include "progress/screens/NotificationLayerImpl.h"

namespace Tavrino {

class SplashLayer;

/// The launch step of the game: fills the game's singletons with their content (texts,
/// counters, achievements, skins, perk) and builds the one scene of the run with the banner
/// overlay and the splash (which preloads the menu music).
/// It lives only while the game launches; the scene and the singletons keep what it made.
class TavrinoGame {
public:
    /// Above every screen, so achievement banners show over levels and menus alike.
    static constexpr int NOTIFICATION_Z = NotificationLayerImpl::Z_ORDER;

    /// Builds the scene and registers all content, once per process: the event hub and the
    /// holders keep duplicates.
    void init();
    /// The scene the director runs first and for the whole run; null before `init`.
    engine::Scene* getMainScene() const { return mainScene_.get(); }
    SplashLayer* getSplash() const { return splash_; }

private:
    engine::RefPtr<engine::Scene> mainScene_;
    SplashLayer* splash_ = nullptr;
};

}  // namespace Tavrino
