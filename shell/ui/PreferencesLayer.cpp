/*
 * Builds the settings window from stored values and keeps it in step with them. The size and hand
 * buttons hold no copy of their setting: each click reads the stored number, rewrites the label
 * and stores the next number. Between onEnter and onExit a language notice runs showTexts, which
 * reads the same numbers again, so both paths end in the same labels.
 */
#include "shell/ui/PreferencesLayer.h"

#include "engine/ui/FocusNavigator.h"
#include "engine/ui/ImageView.h"
#include "progress/UserDataHandler.h"
#include "services/I18N.h"
#include "shell/ui/AbstractWindow.h"
#include "shell/ui/CommonButton.h"
#include "shell/ui/CreditsLayer.h"
#include "shell/ui/MusicButton.h"
#include "shell/ui/SettingsLayer.h"
#include "shell/ui/SoundButton.h"
#include "shell/ui/TTUSizing.h"
#include "simulation/BuiltInIds.h"

namespace Tavrino {

using engine::Size;
using engine::Vec2;

namespace {

const Size SWITCH_SIZE(160, 84);
const Size WIDE_SIZE(360, 84);
constexpr float SWITCH_ICON_HEIGHT = 60;
constexpr float CONTROLS_ICON_HEIGHT = 30;

// Looked up afresh on each call, which lets showTexts pick up another language.
std::string text(const char* key) { return Loc::I18N::getInstance()[Loc::I18N::COMMON].get(key); }

int storedSetting(const char* key) { return UserDataHandler::getInstance().getInt(key, 0, 0); }

void storeSetting(const char* key, int value) {
    UserDataHandler& data = UserDataHandler::getInstance();
    data.setInt(key, value, 0);
    data.flush();
}

// A null button is passed on as it is; init checks for it.
CommonButton* wideButton(const std::string& label, bool withControlsIcon) {
    engine::ImageView* icon = withControlsIcon ? engine::ImageView::create(PreferencesLayer::CONTROLS_ICON) : nullptr;
    return CommonButton::createButton(WIDE_SIZE, label, 1.5f * TTU::getInterfaceScale(), CommonButton::Color::ORANGE, icon,
                                      CONTROLS_ICON_HEIGHT, CommonButton::PreferredBound::HEIGHT, true);
}

}  // namespace

PreferencesLayer* PreferencesLayer::create() { return engine::createNode<PreferencesLayer>(); }

std::string PreferencesLayer::getButtonSize(int size) {
    switch (size) {
        // These numbers are what is stored and also the order the click handler steps through, so
        // renumbering them changes the meaning of saved values.
        case 1: return text("ButtonSizeBig");
        case 2: return text("ButtonSizeSmall");
        default: return text("ButtonSizeNormal");
    }
}

std::string PreferencesLayer::getButtonMode(bool classic) {
    return text(classic ? "ButtonModeClassic" : "ButtonModeLeftHanded");
}

bool PreferencesLayer::init() {
    if (!TypicalAbstractWindowLayer::init()) return false;
    const float k = TTU::getInterfaceScale();
    const int size = storedSetting(BuiltInIds::VIRTUAL_BUTTON_SIZE);
    const int hand = storedSetting(BuiltInIds::VIRTUAL_BUTTON_KEY);

    AbstractWindow* window = AbstractWindow::create();
    if (!window) return false;
    window->setContentSize(Size(WINDOW_WIDTH, WINDOW_HEIGHT));
    window->setScale(k);
    window->setHeader(text("Preferences"));

    sound_ = SoundButton::createButton(SWITCH_SIZE, 1.5f * k, CommonButton::Color::ORANGE, SWITCH_ICON_HEIGHT);
    music_ = MusicButton::createButton(SWITCH_SIZE, 1.5f * k, CommonButton::Color::ORANGE, SWITCH_ICON_HEIGHT);
    credits_ = wideButton(text("Credits"), false);
    // A stored 0 is classic and any other number left-handed; showTexts and the click handler read
    // it the same way.
    hand_ = wideButton(getButtonMode(hand == 0), true);
    size_ = wideButton(getButtonSize(size), true);
    more_ = wideButton(text("MoreSettings"), false);
    // Checked before any button is placed or given a listener, so the code below and showTexts use
    // them without null tests.
    if (!sound_ || !music_ || !credits_ || !hand_ || !size_ || !more_) return false;

    // Rows are 110 apart for buttons 84 high, leaving gaps of 26. The two switches, 160 wide at
    // 100 either side of the middle, span 75 to 435, the same 360 as a wide button.
    const float middle = WINDOW_WIDTH * 0.5f;
    more_->setPosition(Vec2(middle, 100));
    sound_->setPosition(Vec2(middle + 100, 320));
    music_->setPosition(Vec2(middle - 100, 320));
    credits_->setPosition(Vec2(middle, 210));
    hand_->setPosition(Vec2(middle, 430));
    size_->setPosition(Vec2(middle, 540));

    // The opened screen becomes a child of this one, which therefore stays in the scene and still
    // hears a language change made there.
    more_->addClickEventListener([this](engine::Widget*) {
        if (SettingsLayer* settings = SettingsLayer::create()) addChild(settings);
    });
    credits_->addClickEventListener([this](engine::Widget*) {
        if (CreditsLayer* credits = CreditsLayer::create()) addChild(credits);
    });
    size_->addClickEventListener([](engine::Widget* clicked) {
        const int stored = storedSetting(BuiltInIds::VIRTUAL_BUTTON_SIZE);
        // Normal, big, small and round again; a value from elsewhere starts over at normal.
        const int next = stored < 2 ? stored + 1 : 0;
        static_cast<CommonButton*>(clicked)->setText(getButtonSize(next));
        storeSetting(BuiltInIds::VIRTUAL_BUTTON_SIZE, next);
    });
    hand_->addClickEventListener([](engine::Widget* clicked) {
        const int stored = storedSetting(BuiltInIds::VIRTUAL_BUTTON_KEY);
        // The label shows the mode being switched to: stored 0 gives left-handed and stores 1,
        // anything else gives classic and stores 0.
        static_cast<CommonButton*>(clicked)->setText(getButtonMode(stored != 0));
        storeSetting(BuiltInIds::VIRTUAL_BUTTON_KEY, stored == 0 ? 1 : 0);
    });

    for (CommonButton* button : {sound_, music_, credits_, hand_, size_, more_}) window->addChild(button);
    // Read from the top down.
    for (CommonButton* button : {size_, hand_, music_, sound_, credits_, more_}) getFocus()->addWidget(button);
    // showTexts reaches the header through getWindow, so the window is handed over here.
    setWindow(window);
    showScreen();
    return true;
}

// A text added in init needs a line here too, or it keeps the old language. The sound and music
// switches are created without text.
void PreferencesLayer::showTexts() {
    getWindow()->setHeader(text("Preferences"));
    credits_->setText(text("Credits"));
    more_->setText(text("MoreSettings"));
    hand_->setText(getButtonMode(storedSetting(BuiltInIds::VIRTUAL_BUTTON_KEY) == 0));
    size_->setText(getButtonSize(storedSetting(BuiltInIds::VIRTUAL_BUTTON_SIZE)));
}

void PreferencesLayer::onEnter() {
    TypicalAbstractWindowLayer::onEnter();
    languageNotice_.listen([this] { showTexts(); });
}

void PreferencesLayer::onExit() {
    // The callback captures this layer, so it is stopped before the layer leaves the scene.
    languageNotice_.stop();
    TypicalAbstractWindowLayer::onExit();
}

void PreferencesLayer::hideScreen() {
    // Removal is passed as a callback, not run here, so the slide out comes first.
    TypicalAbstractWindowLayer::hideScreen([this] { removeFromParent(); });
}

}  // namespace Tavrino
