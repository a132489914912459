/*
 * Tells the player, over the store window, how many coins a failed purchase was short, and keeps
 * what the pending purchase is about. The note's plate and text are built on the first failure and
 * reused by later ones, which change only the string and run the wait and fade again. Between
 * failures both stay children of the window, faded to nothing.
 */
#include "progress/screens/CommonStoreLayer.h"

#include <algorithm>
#include <string>

#include "engine/action/ActionInterval.h"
#include "engine/action/FadeActions.h"
#include "engine/action/Sequence.h"
#include "engine/scene/Scale9Sprite.h"
#include "engine/ui/Text.h"
#include "services/I18N.h"
#include "shell/ui/AbstractWindow.h"
#include "shell/ui/TTUSizing.h"
#include "simulation/Random.h"
#include "simulation/TTU.h"

namespace Tavrino {

namespace {

/// The note about missing money stands over the list, which scrolls under it.
constexpr int FAILURE_PLATE_Z_ORDER = 10;

/// One of the phrases about missing money, or nothing when the texts have none.
std::string notEnoughMoneyPhrase() {
    const engine::ValueVector& phrases = Loc::I18N::getInstance().get(Loc::I18N::ARRAYS).getArray("NotEnoughMoney");
    // With no phrases the note still shows, its first line empty.
    if (phrases.empty()) return {};
    return phrases[Random::next(static_cast<int>(phrases.size()))].asString();
}

}  // namespace

void CommonStoreLayer::hideScreen() {
    hideScreen([this] { removeFromParent(); });
}

// Sets all three together, so that kind, entry and record describe the same pick.
void CommonStoreLayer::setPending(PendingKind kind, StoreGoodsEntry* entry, Good::GoodInfo* record) {
    pendingKind_ = kind;
    pendingEntry_ = entry;
    pendingRecord_ = record;
}

void CommonStoreLayer::internalPurchaseFailed(int price, void*, Reason) {
    AbstractWindow* window = getWindow();
    if (!window) return;
    // Never below 0: with 380 coins a price of 500 gives 120 and a price of 300 gives 0.
    const int missing = std::max(price - UserDataHandler::getInstance().getMoneyAmount(), 0);
    const std::string note = notEnoughMoneyPhrase() + "\n" +
                             Loc::I18N::getInstance().get(Loc::I18N::COMMON).format("MissingCoins", missing);
    if (!failureText_) {
        auto* plate = engine::Scale9Sprite::create("graphics/common/window-bg.png", engine::Rect(17, 17, 1, 1));
        if (!plate) return;
        plate->setContentSize(engine::Size(FAILURE_PLATE_WIDTH, FAILURE_PLATE_HEIGHT));
        // Lets the text fade along with the plate, as the fade below runs on the plate alone.
        plate->setCascadeOpacityEnabled(true);
        const engine::Size& size = window->getContentSize();
        plate->setPosition(engine::Vec2(size.width * 0.5f, size.height * 0.5f));
        const float m = TTU::getFontScale();
        // Made m times larger and scaled back by 1 / m, so that it keeps its size but is drawn
        // from larger glyphs: at m = 2, size 52 at scale 0.5.
        failureText_ = engine::Text::create(note, FONT, FAILURE_FONT_SIZE * m);
        // Leaves both members null, so the next failed purchase tries to build the note again.
        if (!failureText_) return;
        failureText_->setScale(1 / m);
        failureText_->setTextHorizontalAlignment(engine::TextHAlignment::CENTER);
        failureText_->setPosition(engine::Vec2(FAILURE_PLATE_WIDTH * 0.5f, FAILURE_PLATE_HEIGHT * 0.5f));
        failureText_->setTextColor(FAILURE_COLOR);
        plate->addChild(failureText_);
        window->addChild(plate, FAILURE_PLATE_Z_ORDER);
        failurePlate_ = plate;
    } else {
        failureText_->setString(note);
    }
    // A second pick while the note still shows starts its time over.
    failurePlate_->setOpacity(255);
    // Otherwise the earlier fade would go on and hide the renewed note too soon.
    failurePlate_->stopAllActions();
    failurePlate_->runAction(engine::Sequence::create(engine::DelayTime::create(FAILURE_WAIT_SECONDS),
                                                      engine::FadeOut::create(FAILURE_FADE_SECONDS)));
}

}  // namespace Tavrino
