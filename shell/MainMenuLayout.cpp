#include "shell/MainMenuLayout.h"

#include <algorithm>

namespace Tavrino {

namespace {

/// The counts' row under the buttons: the coin near the left edge, the key after the money.
constexpr float ROW_DROP = 100;
constexpr float LEFT_SHIFT = -140;
constexpr float SQUARE_KEY_SHIFT = -60;
constexpr float TALL_KEY_SHIFT = -90;
/// Where the counts end in the status bar (the key count's tap area), and the gap they keep
/// to the round buttons on a very wide window.
constexpr float STATUS_END = 675;
constexpr float STATUS_GAP = 60;
/// A tall window's buttons: the five round ones closer than on a wide one, so that they share
/// the top row with the store (the counts' row under it is the key count's to tap).
constexpr float TALL_STORE_X = 52;
constexpr float TALL_MY_LEVELS_INSET = 328;
constexpr float TALL_RECORDS_INSET = 256;
constexpr float TALL_SYNC_INSET = 184;
constexpr float TALL_ACHIEVEMENTS_INSET = 112;
constexpr float TALL_PREFERENCES_INSET = 40;
/// A tall window's strip starts under the counts' row.
constexpr float TALL_STRIP_TOP = 200;

}  // namespace

MainMenuLayout MainMenuLayout::forScreen(const engine::Size& scaled) {
    MainMenuLayout layout;
    const float ratio = scaled.height > 0 ? scaled.width / scaled.height : 1;
    if (scaled.width < TALL_WIDTH) {
        layout.shape = Shape::TALL;
        layout.barsScale = std::min(1.0f, scaled.width / TALL_BARS_WIDTH);
        layout.storeX = TALL_STORE_X;
        layout.recordsInset = TALL_RECORDS_INSET;
        layout.syncInset = TALL_SYNC_INSET;
        layout.achievementsInset = TALL_ACHIEVEMENTS_INSET;
        layout.preferencesInset = TALL_PREFERENCES_INSET;
        layout.myLevelsInset = TALL_MY_LEVELS_INSET;
        layout.statusDrop = ROW_DROP;
        layout.statusShift = LEFT_SHIFT;
        layout.keyShift = TALL_KEY_SHIFT;
        layout.strip = LevelStrip::Arrangement::ROWS;
        layout.stripTop = TALL_STRIP_TOP * layout.barsScale;
    } else if (scaled.width < SQUARE_WIDTH) {
        layout.shape = Shape::SQUARE;
        layout.statusDrop = ROW_DROP;
        layout.statusShift = LEFT_SHIFT;
        layout.keyShift = SQUARE_KEY_SHIFT;
        layout.myLevelsInset = layout.preferencesInset;
        layout.myLevelsDrop = ROW_DROP;
    } else if (ratio >= VERY_WIDE_RATIO) {
        layout.shape = Shape::VERY_WIDE;
        layout.statusShift = scaled.width - layout.myLevelsInset - STATUS_GAP - STATUS_END;
    }
    return layout;
}

}  // namespace Tavrino
