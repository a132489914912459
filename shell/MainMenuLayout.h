#pragma once

#include "engine/core/Geometry.h"
#include "progress/screens/ListScreenLayout.h"
#include "shell/LevelStrip.h"

namespace Tavrino {

/// Where the main menu puts its buttons, its money and keys and its level strip, for one shape
/// of window. All lengths are scaled units (a 720-unit-high screen, see MainMenuLayer); the
/// bars' lengths are before their own `barsScale`.
///
/// - WIDE, the landscape windows: the buttons and the counts share the top row, the strip one
///   row of tiles.
/// - VERY_WIDE, from about 2 : 1: as wide, but the counts move to the right beside the round
///   buttons, away from the sun, which rises into the top row on such a backdrop.
/// - SQUARE: the counts take a row of their own under the buttons, with the button to the
///   player's own levels at its right end.
/// - TALL, the portrait windows: the buttons closer together, the counts under them and the
///   tiles in rows under both.
struct MainMenuLayout {
    enum class Shape { TALL, SQUARE, WIDE, VERY_WIDE };

    /// Narrower than this is tall, narrower than the second square; wider than the ratio is
    /// very wide.
    static constexpr float TALL_WIDTH = 600;
    /// The store's and the achievements' windows begin under the second row. Narrower than
    /// this, the counts would run into the round buttons on a shared row.
    static constexpr float SQUARE_WIDTH = ListScreenLayout::TWO_ROWS_WIDTH;
    static constexpr float VERY_WIDE_RATIO = 2.05f;
    /// Below this width a tall menu's bars shrink to fit: every button keeps its neighbour's
    /// room.
    static constexpr float TALL_BARS_WIDTH = 480;

    Shape shape = Shape::WIDE;
    /// The bars' scale under the interface scale: 1 but on the narrowest windows.
    float barsScale = 1;
    /// The store's centre from the left edge, the round buttons' from the right edge.
    float storeX = 70;
    float recordsInset = 370;
    float syncInset = 270;
    float achievementsInset = 170;
    float preferencesInset = 70;
    /// The button to the player's own levels: its centre from the right edge, and how far under
    /// the buttons' row (in the counts' row where they have one of their own).
    float myLevelsInset = 470;
    float myLevelsDrop = 0;
    /// The counts' row: how far under the buttons' row, how far along the top it moves, and
    /// how far the key group moves inside it.
    float statusDrop = 0;
    float statusShift = 0;
    float keyShift = 0;
    /// How the tiles run, and the band at the top they leave to the bars (in ROWS, after the
    /// bars' scale).
    LevelStrip::Arrangement strip = LevelStrip::Arrangement::ROW;
    float stripTop = 0;

    /// The layout for a window `scaled` (its visible size over the interface scale).
    static MainMenuLayout forScreen(const engine::Size& scaled);
};

}  // namespace Tavrino
