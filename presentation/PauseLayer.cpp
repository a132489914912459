/*
 * Runs the pause screen from its sliding in to the moment play goes on. `init` builds the window
 * with textless buttons, and `showTexts` fills them in, again whenever the level or the language
 * changes. Playing on goes through `hideScreen`, which tells the pause switch only from the
 * callback of the slide-out. Restarting and leaving first pass through a question in `confirm`.
 * The level and the pause switch are set after creation and may be null.
 */
#include "presentation/PauseLayer.h"

#include "engine/core/RefPtr.h"
#include "engine/ui/FocusNavigator.h"
#include "presentation/KeyHints.h"
#include "presentation/OverlayParts.h"
#include "simulation/LevelInfo.h"
#include "services/Bindings.h"
#include "services/LevelNames.h"
#include "shell/ui/AbstractWindow.h"
#include "shell/ui/ConfirmationWindow.h"
#include "shell/ui/PreferencesLayer.h"
#include "shell/ui/SettingsLayer.h"
#include "simulation/LevelData.h"
#include "simulation/PauseSwitch.h"

namespace Tavrino {

using engine::Size;
using engine::Vec2;

namespace {

/// The key hints run along the window's bottom edge, under the buttons.
constexpr float HINTS_Y = 48;
// Kept free at both ends of the hints, which leaves them 561 - 2 × 30 = 501 of the window's width.
constexpr float HINTS_MARGIN = 30;

}  // namespace

PauseLayer* PauseLayer::create() { return engine::createNode<PauseLayer>(); }

void PauseLayer::onVisibleSizeChanged(const engine::Size& visibleSize) {
    // The base class goes first, because `refitWindow` reads this screen's content size.
    TypicalAbstractWindowLayer::onVisibleSizeChanged(visibleSize);
    OverlayParts::refitWindow(*this, WINDOW_WIDTH);
}

bool PauseLayer::init() {
    if (!TypicalAbstractWindowLayer::init()) return false;
    AbstractWindow* window = AbstractWindow::create();
    if (!window) return false;
    window->setContentSize(Size(WINDOW_WIDTH, WINDOW_HEIGHT));
    window->setScale(OverlayParts::windowScale(WINDOW_WIDTH));
    const float x = WINDOW_WIDTH * 0.5f;
    using Color = CommonButton::Color;

    continueButton = OverlayParts::makeButton(Size(400, 92), "", Color::YELLOW, "", 0);
    // The buttons stand 110 apart, counted from the bottom and raised by the room for the hints:
    // this one at 160, the menu button at 600 of the window's 770.
    continueButton->setPosition(Vec2(x, 100 + HINTS_ROOM));
    continueButton->addClickEventListener([this](engine::Widget*) { continueButtonClicked(); });

    preferencesButton = OverlayParts::makeButton(Size(363, 84), "", Color::ORANGE,
                                                 "graphics/common/cogwheel-menu.png", 40);
    preferencesButton->setPosition(Vec2(x, 210 + HINTS_ROOM));
    preferencesButton->addClickEventListener([this](engine::Widget*) {
        // Once the screen is sliding out, a late click must not open another layer on it.
        if (isHiding()) return;
        if (PreferencesLayer* preferences = PreferencesLayer::create()) addChild(preferences);
    });

    settingsButton = OverlayParts::makeButton(Size(363, 84), "", Color::ORANGE,
                                              "", 0);
    settingsButton->setPosition(Vec2(x, 320 + HINTS_ROOM));
    settingsButton->addClickEventListener([this](engine::Widget*) {
        if (isHiding()) return;
        if (SettingsLayer* settings = SettingsLayer::create()) addChild(settings);
    });

    replayButton = OverlayParts::makeButton(Size(363, 84), "", Color::ORANGE,
                                            "graphics/common/update.png", 40);
    replayButton->setPosition(Vec2(x, 430 + HINTS_ROOM));
    replayButton->addClickEventListener(
        [this](engine::Widget*) { confirm("RestartConfirmation", &PauseSwitch::restartGame); });

    menuButton = OverlayParts::makeButton(Size(363, 84), "", Color::ORANGE,
                                          "graphics/common/menu.png", 40);
    menuButton->setPosition(Vec2(x, 540 + HINTS_ROOM));
    menuButton->addClickEventListener(
        [this](engine::Widget*) { confirm("ReturnToMenuConfirmation", &PauseSwitch::quitGame); });

    // The back key plays on, as the dimmer does (the focus's back handler dismisses the screen).
    for (CommonButton* button : {continueButton, preferencesButton, settingsButton, replayButton, menuButton}) {
        window->addChild(button);
        getFocus()->addWidget(button);
    }
    // The player's own keys for playing on and for reaching the restart and the menu.
    using Action = Bindings::Action;
    hints = KeyHints::create({{{Action::BACK}, "Continue"},
                              {{Action::MENU_UP, Action::MENU_DOWN}, "HintNavigate"},
                              {{Action::PRESS}, "ActionPress"}},
                             WINDOW_WIDTH - 2 * HINTS_MARGIN);
    if (!hints) return false;
    hints->setPosition(Vec2(x, HINTS_Y));
    window->addChild(hints);
    // Must come before `showTexts`, which reaches the header through `getWindow`.
    setWindow(window);
    showTexts();

    showScreen();
    return true;
}

// `init` has already shown the texts without a level, so the header stays empty until this runs. A
// null level empties it again.
void PauseLayer::setLevelData(LevelData* level) {
    this->level = level;
    showTexts();
}

// Needs the window and the five buttons in place. The texts are looked up afresh at each call,
// which is what lets a change of language show on an open screen.
void PauseLayer::showTexts() {
    const LevelInfo* info = level ? level->getLevelInfo() : nullptr;
    getWindow()->setHeader(info ? LevelNames::titleOf(*info) : std::string());
    continueButton->setText(OverlayParts::commonText("Continue"));
    preferencesButton->setText(OverlayParts::commonText("Preferences"));
    settingsButton->setText(OverlayParts::commonText("MoreSettings"));
    replayButton->setText(OverlayParts::commonText("Replay"));
    menuButton->setText(OverlayParts::commonText("Menu"));
    if (hints) hints->refresh();
}

void PauseLayer::onEnter() {
    TypicalAbstractWindowLayer::onEnter();
    // The listener captures this screen, so it is held only between entering and leaving; `onExit`
    // stops it before the base class does its part.
    languageNotice.listen([this] { showTexts(); });
}

void PauseLayer::onExit() {
    languageNotice.stop();
    TypicalAbstractWindowLayer::onExit();
}

void PauseLayer::continueButtonClicked() { hideScreen(); }

void PauseLayer::hideScreen() {
    // This is the base class's overload that takes a callback, not a call to itself.
    hideScreen([this] {
        // `disablePause` may drop the last other reference to this screen, and `removeFromParent`
        // still has to run on it afterwards.
        engine::RefPtr<PauseLayer> self(this);
        if (pauseSwitch) pauseSwitch->disablePause();
        removeFromParent();
    });
}

// `confirmed` is a method of the pause switch, either restarting or quitting, so both buttons
// share one path. The question is a child of this screen and goes away with it. Without a "Yes"
// nothing here changes the pause.
void PauseLayer::confirm(const char* key, void (PauseSwitch::*confirmed)()) {
    if (isHiding()) return;
    ConfirmationWindow* question = ConfirmationWindow::create();
    if (!question) return;
    question->setText(OverlayParts::commonText(key));
    question->setSuccessHandler([this, confirmed] {
        // The game screen may take this screen away with it (leaving for the menu).
        engine::RefPtr<PauseLayer> self(this);
        hideScreen();
        // Called right after the slide-out is started, not from its callback. With no pause switch
        // set, the screen just hides.
        if (pauseSwitch) (pauseSwitch->*confirmed)();
    });
    addChild(question);
}

}  // namespace Tavrino
