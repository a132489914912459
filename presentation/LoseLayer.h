#pragma once

#include "shell/ui/TypicalAbstractWindowLayer.h"
#include "simulation/GameProcessor.h"

namespace Tavrino {

class CommonButton;
class PauseSwitch;

/// The lose screen: a window with a rueful header (the current skin's own phrases when it has
/// them), the prickly picture, and buttons to play the level again, go back to the menu, or
/// skip the level for one key, asked first. The music pauses for a trombone while it is up.
/// A tap beside the window changes nothing.
class LoseLayer : public TypicalAbstractWindowLayer {
public:
    static constexpr float WINDOW_WIDTH = 500;
    static constexpr float WINDOW_HEIGHT = 650;
    static constexpr const char* SOUND = "audio/trombone.mp3";
    static constexpr const char* PHRASES = "LosePhrases";

    /// A ready screen, already sliding in, with its sound played.
    static LoseLayer* create();
    bool init() override;
    void onEnter() override;
    /// The window is fitted to the new screen and centred again.
    void onVisibleSizeChanged(const engine::Size& visibleSize) override;

    /// The lost game's result (not kept); `requestAd` asks for an interstitial advert.
    void setState(const GameProcessor::State& state, bool requestAd);
    void setPauseSwitch(PauseSwitch* pauseSwitch) { this->pauseSwitch = pauseSwitch; }
    /// Without the skip (a game that keeps no progress spends no key), the key button goes.
    void setKeySkipAllowed(bool allowed);
    /// Asks whether to spend a key on skipping the level; without a key, does nothing.
    void showConfirmation();
    /// The lose screen stays until a button is chosen.
    void hideScreen() override {}
    using TypicalAbstractWindowLayer::hideScreen;

    CommonButton* getKeyButton() const { return keyButton; }
    CommonButton* getMenuButton() const { return menuButton; }
    CommonButton* getReplayButton() const { return replayButton; }

private:
    void skipWithAKey();

    PauseSwitch* pauseSwitch = nullptr;
    bool keySkipAllowed = true;
    CommonButton* keyButton = nullptr;
    CommonButton* menuButton = nullptr;
    CommonButton* replayButton = nullptr;
};

}  // namespace Tavrino
