#pragma once

#include "shell/ui/TypicalAbstractWindowLayer.h"

namespace Tavrino {

class CommonButton;
class PlatformDelegate;

/// Saving the progress to the host's cloud storage, or restoring it from there, each after a
/// confirmation: the screen for hosts without a synchronisation screen of their own. It stays
/// open after a request; the host's answer goes to the main menu.
class SynchronizationLayer : public TypicalAbstractWindowLayer {
public:
    static constexpr float WINDOW_WIDTH = 510;
    static constexpr float WINDOW_HEIGHT = 400;

    /// Requests go to the game's platform services.
    static SynchronizationLayer* create();
    /// Requests go to `platform`, which must outlive the screen.
    static SynchronizationLayer* createFor(PlatformDelegate& platform);
    using TypicalAbstractWindowLayer::init;
    bool init(PlatformDelegate& platform);

    /// Slides out and removes the screen.
    void hideScreen() override;
    using TypicalAbstractWindowLayer::hideScreen;

    CommonButton* getRestoreButton() const { return restore_; }
    CommonButton* getSaveButton() const { return save_; }

private:
    void confirm(const char* questionKey, void (PlatformDelegate::*request)());

    PlatformDelegate* platform_ = nullptr;
    CommonButton* restore_ = nullptr;
    CommonButton* save_ = nullptr;
};

}  // namespace Tavrino
