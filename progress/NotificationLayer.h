#pragma once

#include "engine/scene/Layer.h"

namespace Tavrino {

class Achievement;

/// The overlay above every screen that shows a banner for each newly got achievement, one
/// after the other. The shell makes it at start-up and hands it to the progress manager.
class NotificationLayer : public engine::Layer {
public:
    /// Queues a banner for the achievement (not owned; it lives for the whole process).
    virtual void notifyAboutAchievement(Achievement* achievement) = 0;
};

}  // namespace Tavrino
