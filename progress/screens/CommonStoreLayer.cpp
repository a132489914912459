#include "progress/screens/CommonStoreLayer.h"

#include <string>

#include "engine/action/ActionInterval.h"
#include "engine/action/FadeActions.h"
#include "engine/action/Sequence.h"
#include "engine/ui/Text.h"
#include "services/I18N.h"
#include "shell/ui/AbstractWindow.h"
#include "shell/ui/TTUSizing.h"
#include "simulation/Random.h"
#include "simulation/TTU.h"

namespace Tavrino {

namespace {

/// One of the phrases about missing money, or nothing when the texts have none.
std::string notEnoughMoneyPhrase() {
    const engine::ValueVector& phrases = Loc::I18N::getInstance().get(Loc::I18N::ARRAYS).getArray("NotEnoughMoney");
    if (phrases.empty()) return {};
    return phrases[Random::next(static_cast<int>(phrases.size()))].asString();
}

}  // namespace

void CommonStoreLayer::hideScreen() {
    hideScreen([this] { removeFromParent(); });
}

void CommonStoreLayer::setPending(PendingKind kind, StoreGoodsEntry* entry, Good::GoodInfo* record) {
    pendingKind_ = kind;
    pendingEntry_ = entry;
    pendingRecord_ = record;
}

void CommonStoreLayer::internalPurchaseFailed(int, void*, Reason) {
    AbstractWindow* window = getWindow();
    if (!window) return;
    const std::string phrase = notEnoughMoneyPhrase();
    if (!failureText_) {
        const float m = TTU::getFontScale();
        failureText_ = engine::Text::create(phrase, FONT, FAILURE_FONT_SIZE * m);
        if (!failureText_) return;
        failureText_->setScale(1 / m);
        const engine::Size& size = window->getContentSize();
        failureText_->setPosition(engine::Vec2(size.width * 0.5f, size.height - FAILURE_DROP));
        failureText_->setTextColor(engine::Color4B(255, 0, 0, 255));
        window->addChild(failureText_, 1);
    } else {
        failureText_->setString(phrase);
    }
    // A second pick while the phrase still shows starts its fade over.
    failureText_->setOpacity(255);
    failureText_->stopAllActions();
    failureText_->runAction(engine::Sequence::create(engine::DelayTime::create(FAILURE_WAIT_SECONDS),
                                                     engine::FadeOut::create(FAILURE_FADE_SECONDS)));
}

}  // namespace Tavrino
