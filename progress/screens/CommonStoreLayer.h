#pragma once

#include "progress/UserDataHandler.h"
#include "shell/ui/TypicalAbstractWindowLayer.h"

namespace engine {
class Text;
}

namespace Tavrino {

class StoreGoodsEntry;
class StoreCellUIElementContainer;

namespace Good {
class GoodInfo;
}

/// What every store screen shares: the purchase awaiting its result, the ticked cell of the
/// skin the ball wears, and the red phrase about missing money that fades out when the player
/// picks something too dear.
class CommonStoreLayer : public TypicalAbstractWindowLayer, public UserDataHandler::PurchaseCallback {
public:
    /// What is being bought.
    enum class PendingKind { SKIN = 0, PERK = 1 };

    static constexpr const char* FONT = "fonts/Neris-Black.otf";
    static constexpr float FAILURE_FONT_SIZE = 15;
    /// The phrase's centre lies this far below the window's top edge.
    static constexpr float FAILURE_DROP = 100;
    static constexpr float FAILURE_WAIT_SECONDS = 0.3f;
    static constexpr float FAILURE_FADE_SECONDS = 0.5f;

    /// Slides out, then removes the screen.
    void hideScreen() override;
    using TypicalAbstractWindowLayer::hideScreen;

    /// Shows a random phrase of "NotEnoughMoney" in red, which fades out; nothing is bought.
    void internalPurchaseFailed(int price, void* context, Reason reason) override;

    /// Null until the first purchase that could not be paid.
    engine::Text* getFailureText() const { return failureText_; }
    StoreCellUIElementContainer* getSelectedCell() const { return selectedCell_; }

protected:
    /// Remembers what the next purchase result is about; a later pick replaces it.
    void setPending(PendingKind kind, StoreGoodsEntry* entry, Good::GoodInfo* record);

    StoreCellUIElementContainer* selectedCell_ = nullptr;
    StoreGoodsEntry* pendingEntry_ = nullptr;
    Good::GoodInfo* pendingRecord_ = nullptr;
    PendingKind pendingKind_ = PendingKind::SKIN;

private:
    engine::Text* failureText_ = nullptr;
};

}  // namespace Tavrino
