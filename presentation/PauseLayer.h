#pragma once

#include "services/LanguageNotice.h"
#include "shell/ui/TypicalAbstractWindowLayer.h"

namespace Tavrino {

class CommonButton;
class KeyHints;
class LevelData;
class PauseSwitch;

/// The pause screen over a paused level: a window headed with the level's name, buttons to
/// play on, open the preferences or the rest of the settings, start the level again or go back
/// to the menu (the last two asked first), and under them the player's own keys for all that.
/// "Continue", the back key and a tap beside the window all play on, once the window has slid
/// out.
class PauseLayer : public TypicalAbstractWindowLayer {
public:
    static constexpr float WINDOW_WIDTH = 561;
    /// Room under the buttons for the key hints.
    static constexpr float HINTS_ROOM = 60;
    static constexpr float WINDOW_HEIGHT = 710 + HINTS_ROOM;

    /// A ready screen, already sliding in.
    static PauseLayer* create();
    bool init() override;
    /// The window is fitted to the new screen and centred again.
    void onVisibleSizeChanged(const engine::Size& visibleSize) override;
    void onEnter() override;
    void onExit() override;

    /// The game screen (not owned). The name is the game's own.
    void setPauseSwtich(PauseSwitch* pauseSwitch) { this->pauseSwitch = pauseSwitch; }
    /// Heads the window with the level's name (not owned).
    void setLevelData(LevelData* level);

    void continueButtonClicked();
    /// Slides the window out, then lets the game screen play on and removes the screen.
    void hideScreen() override;
    using TypicalAbstractWindowLayer::hideScreen;

    CommonButton* getContinueButton() const { return continueButton; }
    CommonButton* getPreferencesButton() const { return preferencesButton; }
    CommonButton* getSettingsButton() const { return settingsButton; }
    CommonButton* getReplayButton() const { return replayButton; }
    CommonButton* getMenuButton() const { return menuButton; }
    KeyHints* getKeyHints() const { return hints; }

private:
    /// Asks the question of `key`; on "Yes" the screen slides out and `confirmed` runs.
    void confirm(const char* key, void (PauseSwitch::*confirmed)());
    /// The header and every button's text in the language in force.
    void showTexts();

    LevelData* level = nullptr;
    /// Shows the texts in a new language while on screen.
    LanguageNotice languageNotice;

    PauseSwitch* pauseSwitch = nullptr;
    CommonButton* continueButton = nullptr;
    CommonButton* preferencesButton = nullptr;
    CommonButton* settingsButton = nullptr;
    CommonButton* replayButton = nullptr;
    CommonButton* menuButton = nullptr;
    KeyHints* hints = nullptr;
};

}  // namespace Tavrino
