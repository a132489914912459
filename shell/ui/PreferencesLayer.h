#pragma once

#include <string>

#include "services/LanguageNotice.h"
#include "shell/ui/TypicalAbstractWindowLayer.h"

namespace Tavrino {

class CommonButton;

/// The settings screen: music and sound switches, the size and the hand of the on-screen
/// control buttons, the way to the credits and the way to the rest of the settings
/// (`SettingsLayer`). Every change is stored and made durable at the moment of the click. Its
/// texts follow a change of language made over it.
class PreferencesLayer : public TypicalAbstractWindowLayer {
public:
    static constexpr float WINDOW_WIDTH = 510;
    static constexpr float WINDOW_HEIGHT = 710;
    static constexpr const char* CONTROLS_ICON = "graphics/common/buttons.png";

    static PreferencesLayer* create();
    bool init() override;

    /// The label of a stored control size: 1 big, 2 small, anything else normal.
    static std::string getButtonSize(int size);
    /// The label of the control hand: classic or left-handed.
    static std::string getButtonMode(bool classic);

    /// Slides out and removes the screen.
    void hideScreen() override;
    using TypicalAbstractWindowLayer::hideScreen;

    CommonButton* getSoundButton() const { return sound_; }
    CommonButton* getMusicButton() const { return music_; }
    CommonButton* getCreditsButton() const { return credits_; }
    CommonButton* getHandButton() const { return hand_; }
    CommonButton* getSizeButton() const { return size_; }
    CommonButton* getMoreButton() const { return more_; }

    void onEnter() override;
    void onExit() override;

private:
    CommonButton* sound_ = nullptr;
    CommonButton* music_ = nullptr;
    CommonButton* credits_ = nullptr;
    CommonButton* hand_ = nullptr;
    CommonButton* size_ = nullptr;
    CommonButton* more_ = nullptr;
    /// Shows the texts in a new language while on screen.
    LanguageNotice languageNotice_;

    /// Every text of the screen in the language in force.
    void showTexts();
};

}  // namespace Tavrino
