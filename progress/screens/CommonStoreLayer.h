#pragma once

#include "engine/core/Geometry.h"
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
/// skin the ball wears, and the note about missing money (a phrase and the coins still
/// needed, on a plate over the list) that shows for a while and fades out when the player
/// picks something too dear.
class CommonStoreLayer : public TypicalAbstractWindowLayer, public UserDataHandler::PurchaseCallback {
public:
    /// What is being bought.
    enum class PendingKind { SKIN = 0, PERK = 1 };

    static constexpr const char* FONT = "fonts/Neris-Black.otf";
    static constexpr float FAILURE_FONT_SIZE = 26;
    /// The note's plate, in the window's units, centred on the window.
    static constexpr float FAILURE_PLATE_WIDTH = 520;
    static constexpr float FAILURE_PLATE_HEIGHT = 150;
    /// Long enough to read both lines.
    static constexpr float FAILURE_WAIT_SECONDS = 2.5f;
    static constexpr float FAILURE_FADE_SECONDS = 0.5f;
    /// Dark red on the plate's cream: 7 : 1.
    static constexpr engine::Color4B FAILURE_COLOR{160, 20, 10, 255};

    /// Slides out, then removes the screen.
    void hideScreen() override;
    using TypicalAbstractWindowLayer::hideScreen;

    /// Shows a random phrase of "NotEnoughMoney" and the coins the price still needs, which
    /// fade out; nothing is bought.
    void internalPurchaseFailed(int price, void* context, Reason reason) override;

    /// Null until the first purchase that could not be paid.
    engine::Text* getFailureText() const { return failureText_; }
    /// The plate under the text, which fades with it.
    engine::Node* getFailurePlate() const { return failurePlate_; }
    StoreCellUIElementContainer* getSelectedCell() const { return selectedCell_; }

protected:
    /// Remembers what the next purchase result is about; a later pick replaces it.
    void setPending(PendingKind kind, StoreGoodsEntry* entry, Good::GoodInfo* record);

    StoreCellUIElementContainer* selectedCell_ = nullptr;
    StoreGoodsEntry* pendingEntry_ = nullptr;
    Good::GoodInfo* pendingRecord_ = nullptr;
    PendingKind pendingKind_ = PendingKind::SKIN;

private:
    engine::Node* failurePlate_ = nullptr;
    engine::Text* failureText_ = nullptr;
};

}  // namespace Tavrino
