/*
 * Builds the window put up after a lost game and turns its buttons into calls on the game screen:
 * restart, quit, or a forced win paid for with a key. The button fields are filled by init, and
 * both setKeySkipAllowed and onEnter rely on them. The skip permission should be settled before
 * the layer enters the scene, since onEnter consults it before counting keys. A skip runs from the
 * key button through showConfirmation, which checks the count, to skipWithAKey, which spends the
 * key.
 */
#include "presentation/LoseLayer.h"

#include <fmt/format.h>

#include "engine/core/RefPtr.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/FocusNavigator.h"
#include "presentation/OverlayParts.h"
#include "progress/ZaziSkin.h"
#include "progress/UserDataHandler.h"
#include "progress/ZaziSkinHolder.h"
#include "services/AdManager.h"
#include "services/AudioManager.h"
#include "services/I18N.h"
#include "shell/ui/AbstractWindow.h"
#include "shell/ui/ConfirmationWindow.h"
#include "simulation/PauseSwitch.h"
#include "shell/ui/TTUSizing.h"
#include "simulation/TTU.h"

namespace Tavrino {

using engine::Size;
using engine::Vec2;

namespace {

/// A key button that cannot be used is drawn this faint.
constexpr std::uint8_t NO_KEY_OPACITY = 128;

/// The current skin's own phrases when the player's language has them, else the common ones.
std::string losePhrase() {
    const Loc::I18NBundle& arrays = Loc::I18N::getInstance().get(Loc::I18N::ARRAYS);
    std::string key = LoseLayer::PHRASES;
    if (const ZaziSkin* skin = ZaziSkinHolder::getInstance().getCurrentSkin()) {
        // The pattern is checked at run time, not by the compiler: it may refer to at most these
        // two arguments, and fmt throws if it asks for more.
        const std::string skinKey = fmt::format(fmt::runtime(UserDataHandler::FORMAT_TYPE), skin->getName(),
                                                LoseLayer::PHRASES);
        if (arrays.has(skinKey, true)) key = skinKey;
    }
    return OverlayParts::randomPhrase(arrays.getArray(key));
}

}  // namespace

LoseLayer* LoseLayer::create() { return engine::createNode<LoseLayer>(); }

void LoseLayer::onVisibleSizeChanged(const engine::Size& visibleSize) {
    TypicalAbstractWindowLayer::onVisibleSizeChanged(visibleSize);
    OverlayParts::refitWindow(*this, WINDOW_WIDTH);
}

bool LoseLayer::init() {
    if (!TypicalAbstractWindowLayer::init()) return false;
    AbstractWindow* window = AbstractWindow::create();
    if (!window) return false;
    window->setContentSize(Size(WINDOW_WIDTH, WINDOW_HEIGHT));
    // The scale applies to the window as a whole, so the children below keep fixed positions in
    // its own 500 by 650 units.
    window->setScale(OverlayParts::windowScale(WINDOW_WIDTH));
    const std::string header = losePhrase();
    if (!header.empty()) window->setHeader(header);

    engine::Sprite* picture = engine::Sprite::create("graphics/common/ehidniy.png");
    TTU::setProportionalHeight(picture, 250);
    picture->setPosition(WINDOW_WIDTH * 0.5f, 400);
    window->addChild(picture);

    using Color = CommonButton::Color;
    keyButton = OverlayParts::makeButton(Size(241, 92), OverlayParts::commonText("Skip"), Color::YELLOW,
                                         "graphics/common/key-button.png", 40);
    // Anchored by its right edge at 430 and 241 wide, the button starts at 189. The menu button
    // covers 70 to 162, which leaves a gap of 27, and the replay button, 360 wide around 250,
    // spans the same 70 to 430.
    keyButton->setAnchorPoint(Vec2(1, 0.5f));
    keyButton->setPosition(Vec2(430, 210));
    keyButton->addClickEventListener([this](engine::Widget*) { showConfirmation(); });

    menuButton = OverlayParts::makeButton(Size(92, 92), "", Color::ORANGE, "graphics/common/menu.png", 50);
    menuButton->setAnchorPoint(Vec2(0, 0.5f));
    menuButton->setPosition(Vec2(70, 210));
    menuButton->addClickEventListener([this](engine::Widget*) {
        // Holds the layer until the handler ends, even if quitting drops it from the scene.
        engine::RefPtr<LoseLayer> self(this);
        if (pauseSwitch) pauseSwitch->quitGame();
    });

    replayButton = OverlayParts::makeButton(Size(360, 92), OverlayParts::commonText("Replay"), Color::YELLOW,
                                            "graphics/common/update.png", 40);
    replayButton->setPosition(Vec2(WINDOW_WIDTH * 0.5f, 100));
    replayButton->addClickEventListener([this](engine::Widget*) {
        engine::RefPtr<LoseLayer> self(this);
        AudioManager::getInstance().resumeMusic();
        if (pauseSwitch) pauseSwitch->restartGame();
        removeFromParent();
    });

    for (CommonButton* button : {replayButton, keyButton, menuButton}) {
        window->addChild(button);
        getFocus()->addWidget(button);
    }
    setWindow(window);
    showScreen();
    AudioManager::getInstance().pauseMusic();
    AudioManager::getInstance().playSound(SOUND, 1);
    return true;
}

void LoseLayer::setState(const GameProcessor::State&, bool requestAd) {
    if (requestAd) AdManager::getInstance().requestShowInterstitialAd();
}

// The flag is kept besides hiding the button because showConfirmation is public and can be called
// without a click.
void LoseLayer::setKeySkipAllowed(bool allowed) {
    keySkipAllowed = allowed;
    keyButton->setVisible(allowed);
    keyButton->setEnabled(allowed);
    if (allowed) {
        getFocus()->addWidget(keyButton);
    } else {
        getFocus()->removeWidget(keyButton);
    }
}

void LoseLayer::onEnter() {
    TypicalAbstractWindowLayer::onEnter();
    // Without a key the button says so by its look; it does nothing then. The count is read
    // only when keys may be spent: a first read stores the player's first key, and a game that
    // keeps no progress writes nothing.
    if (keySkipAllowed && UserDataHandler::getInstance().getKeyAmount() < 1) keyButton->setOpacity(NO_KEY_OPACITY);
}

void LoseLayer::showConfirmation() {
    if (!keySkipAllowed || isHiding()) return;
    const int keys = UserDataHandler::getInstance().getKeyAmount();
    if (keys < 1) return;
    ConfirmationWindow* question = ConfirmationWindow::create();
    if (!question) return;
    question->setText(Loc::I18N::getInstance().get(Loc::I18N::COMMON).format("UseKeyConfirmation", keys));
    question->setSuccessHandler([this] { skipWithAKey(); });
    addChild(question);
}

void LoseLayer::skipWithAKey() {
    engine::RefPtr<LoseLayer> self(this);
    // A second answer while the screen slides out must not spend a second key.
    if (isHiding()) return;
    // This is the base class's overload; the one without arguments is overridden here to do
    // nothing. It starts before the key is spent so that the check above can stop a repeated call.
    hideScreen([this] { removeFromParent(); });
    // The key and the win it buys are kept together, or neither.
    UserDataHandler::Transaction skip;
    // The transaction lasts until the closing brace, so the win has to be granted inside this
    // function and not in the hiding callback, which may run later.
    UserDataHandler::getInstance().addKeys(-1);
    AudioManager::getInstance().resumeMusic();
    if (pauseSwitch) pauseSwitch->forceWinGame(3);
}

}  // namespace Tavrino
