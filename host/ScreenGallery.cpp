/*
 * Shows the store and the achievements screen on a scene of their own, over the menu's backdrop.
 * Loading the resources, registering the content and restoring the stored progress come first in
 * init; the nodes are made after that. Clicks, keys and the choice of first screen all end in
 * openStore or openAchievements, which share screen_, so one screen at most is open at a time. The
 * coin count is read again on a schedule, and placeControls sets the positions both at the start
 * and when the visible size changes.
 */
#include "host/ScreenGallery.h"

#include <stdexcept>

#include "engine/base/Director.h"
#include "engine/base/EventDispatcher.h"
#include "engine/base/EventListener.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Text.h"
#include "presentation/BackgroundLayer.h"
#include "progress/ContentRegistration.h"
#include "progress/GameProcessManager.h"
#include "progress/UserDataHandler.h"
#include "progress/screens/AchievementsLayer.h"
#include "progress/screens/NotificationLayerImpl.h"
#include "progress/screens/StoreZaziLayer.h"
#include "services/I18N.h"
#include "shell/GameResources.h"
#include "shell/ui/CommonButton.h"
#include "shell/ui/TTUSizing.h"
#include "shell/ui/TextColors.h"
#include "simulation/TTU.h"

namespace Tavrino {

using engine::Size;
using engine::Vec2;

namespace {

// Above the backdrop at -1 and the coins at 1, so an open screen covers them.
constexpr int SCREEN_Z_ORDER = 10;
const Size BUTTON_SIZE(300, 90);

// The key itself stands in as the text when the common bundle is not there.
std::string commonText(const std::string& key) {
    const Loc::I18NBundle* common = Loc::I18N::getInstance().find(Loc::I18N::COMMON);
    return common ? common->get(key) : key;
}

}  // namespace

ScreenGallery* ScreenGallery::create(const std::string& firstScreen) {
    return engine::createNode<ScreenGallery>(firstScreen);
}

bool ScreenGallery::init(const std::string& firstScreen) {
    if (!Scene::init()) return false;
    GameResources::load();
    registerContent();
    GameProcessManager::getInstance().restoreUserData(nullptr);

    addChild(BackgroundLayer::create(), -1);
    const float k = TTU::getInterfaceScale();
    // The click handler outlives init, so it keeps its own copy of the member pointer `open`.
    auto button = [this, k](const std::string& text, CommonButton::Color color, void (ScreenGallery::*open)()) {
        CommonButton* made = CommonButton::createButton(BUTTON_SIZE, text, k, color, nullptr, 0,
                                                        CommonButton::PreferredBound::HEIGHT, true);
        made->addClickEventListener([this, open](engine::Widget*) { (this->*open)(); });
        addChild(made);
        return made;
    };
    storeButton_ = button(commonText("ZaziStoreName"), CommonButton::Color::YELLOW, &ScreenGallery::openStore);
    achievementsButton_ =
        button(commonText("Achievements"), CommonButton::Color::ORANGE, &ScreenGallery::openAchievements);

    // The font is made larger by fontScale and the node shrunk by the same factor, so the size on
    // screen depends on k alone: with k 1.5 and fontScale 2 the text is made at 56 and scaled by
    // 0.75, which gives 42, or 28 * 1.5.
    const float fontScale = TTU::getFontScale();
    coins_ = engine::Text::create("", CommonButton::FONT_FILE, 28 * fontScale);
    coins_->setScale(k / fontScale);
    coins_->enableOutline(engine::Color4B(TextColors::INK, 255), 3);
    coins_->setAnchorPoint(Vec2(0, 0.5f));
    addChild(coins_, 1);
    coin_ = engine::ImageView::create("graphics/common/coin-ui.png");
    TTU::setProportionalHeight(coin_, 40 * k);
    coin_->setAnchorPoint(Vec2(0, 0.5f));
    addChild(coin_, 1);
    // The status bar's place: the coins follow every purchase and reward.
    coins_->schedule([this](float) {
        coins_->setString(std::to_string(UserDataHandler::getInstance().getMoneyAmount()));
    }, "coins");
    // Needs both buttons, the coin and its text to exist: it uses all four pointers unchecked.
    placeControls();

    NotificationLayerImpl* banners = NotificationLayerImpl::create();
    banners->setAnchorPoint(Vec2(0, 0));
    addChild(banners, NotificationLayerImpl::Z_ORDER);
    GameProcessManager::getInstance().setNotificationLayer(banners);

    auto* keys = engine::EventListenerKeyboard::create();
    keys->onKeyPressed = [this](engine::KeyCode key, engine::Event*) {
        // While a screen is open these keys change nothing, as both open methods return early.
        if (key == engine::KeyCode::LEFT_ARROW || key == engine::KeyCode::A) openStore();
        if (key == engine::KeyCode::RIGHT_ARROW || key == engine::KeyCode::D) openAchievements();
    };
    engine::Director::getInstance().getEventDispatcher().addEventListenerWithSceneGraphPriority(keys, this);

    // Any other name, an empty one included, opens the store.
    if (firstScreen == ACHIEVEMENTS) {
        openAchievements();
    } else {
        openStore();
    }
    return true;
}

// Everything is measured from the edges or the middle of the visible area in steps of k: with k 1
// and a width of 1000 the buttons stand at x 330 and 670.
void ScreenGallery::placeControls() {
    const Size visible = engine::Director::getInstance().getVisibleSize();
    const float k = TTU::getInterfaceScale();
    storeButton_->setPosition(Vec2(visible.width * 0.5f - 170 * k, 70 * k));
    achievementsButton_->setPosition(Vec2(visible.width * 0.5f + 170 * k, 70 * k));
    coin_->setPosition(Vec2(20 * k, visible.height - 40 * k));
    coins_->setPosition(Vec2(70 * k, visible.height - 40 * k));
}

void ScreenGallery::onVisibleSizeChanged(const Size& visibleSize) {
    Scene::onVisibleSizeChanged(visibleSize);
    placeControls();
}

// A closed screen has left this scene, so its parent tells whether it is still up. The reference
// in screen_ keeps the node alive after its removal, which makes asking it valid.
bool ScreenGallery::isScreenOpen() const { return screen_ && screen_->getParent() == this; }

// Replacing screen_ lets go of the screen closed before. If none could be made, screen_ is null
// and the next try starts afresh.
void ScreenGallery::openStore() {
    if (isScreenOpen()) return;
    screen_ = StoreZaziLayer::create();
    if (screen_) addChild(screen_.get(), SCREEN_Z_ORDER);
}

void ScreenGallery::openAchievements() {
    if (isScreenOpen()) return;
    screen_ = AchievementsLayer::create();
    if (screen_) addChild(screen_.get(), SCREEN_Z_ORDER);
}

}  // namespace Tavrino
