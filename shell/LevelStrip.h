#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/ui/ScrollView.h"

namespace engine {
class Button;
}

namespace Tavrino {

class PackInfo;

/// The main menu's level strip: a pack's tiles on ropes, every second one raised, with stars
/// under the passed levels and the maker's mark beside them where the maker's time is beaten.
/// On a landscape window the tiles run in one row through a horizontal scroll view the size of
/// the menu; on a portrait one they stand in rows of a few, a rope between neighbours in a row,
/// in a view that scrolls up and down. Opened tiles choose their level; a drag that starts on a
/// locked one scrolls the strip.
///
/// The view's inner container is scaled by the interface scale k, so the strip node inside it
/// is laid out in unscaled units. It is built one screen to the right of its place, with
/// touches off, until `settle`.
class LevelStrip : public engine::ScrollView {
public:
    /// Called with the tile and its level's id when an opened tile is clicked.
    using LevelChosen = std::function<void(engine::Widget* tile, int levelId)>;

    /// The spacing between tiles, the left margin, the inner height, the height of a tile
    /// and the raise of every second one, all in unscaled units.
    static constexpr float TILE_STEP = 275;
    static constexpr float STRIP_MARGIN = 195;
    static constexpr float STRIP_HEIGHT = 520;
    static constexpr float TILE_HEIGHT = 150;
    static constexpr float TILE_RAISE = 100;
    /// The bottom of an unraised tile.
    static constexpr float TILE_Y = 200;
    /// Stars: the first one's centre from the tile's left edge, the spacing between the
    /// three, their centre line and their height.
    static constexpr float STAR_X = 25;
    static constexpr float STAR_STEP = 50;
    static constexpr float STAR_Y = 160;
    static constexpr float STAR_HEIGHT = 60;
    /// The life ring after the stars of a level won only with help.
    static constexpr float HELP_MARK_HEIGHT = 40;
    /// The maker's mark: its centre from the tile's left edge, after the third star, on the
    /// stars' line, and its height.
    static constexpr float MAKERS_MARK_X = 180;
    static constexpr float MAKERS_MARK_HEIGHT = 56;
    /// Ropes: the left end from the tile's left edge, the bottom and the height; a rope's
    /// bottom does not rise with the tiles it joins.
    static constexpr float ROPE_X = 140;
    static constexpr float ROPE_Y = 250;
    static constexpr float ROPE_HEIGHT = 140;
    /// Rows, on a portrait window: the spacing of the columns, the band above the first row,
    /// the spacing of the rows and the raise of every second column. The columns are as many
    /// as fit the view, at least one, and centred in it.
    static constexpr float COLUMN_STEP = 200;
    static constexpr float ROWS_TOP = 40;
    static constexpr float ROW_PITCH = 250;
    static constexpr float ROW_RAISE = 50;
    static constexpr float COLUMN_MARGIN = 20;
    /// The title's font size before it is fitted to the tile's face.
    static constexpr float TILE_TITLE_SIZE = 180;
    static constexpr const char* FONT_FILE = "fonts/Neris-Black.otf";
    /// Local z-orders in the strip: tiles over ropes over stars.
    static constexpr int TILE_Z = 2;
    static constexpr int ROPE_Z = 1;
    static constexpr int STAR_Z = 0;

    /// How the tiles run: in one row, or in rows of as many as fit the view.
    enum class Arrangement { ROW, ROWS };

    /// The pack's levels in level order, for a view of `viewSize`.
    static LevelStrip* create(PackInfo& pack, const engine::Size& viewSize, LevelChosen onChosen,
                              Arrangement arrangement = Arrangement::ROW);
    bool init(PackInfo& pack, const engine::Size& viewSize, LevelChosen onChosen, Arrangement arrangement);
    using engine::ScrollView::init;

    /// Whether the strip shows the pack's levels as they are now, in a view of `viewSize` at
    /// the current interface scale and text size and so arranged: if so, building it again would
    /// draw the same.
    bool isShowing(PackInfo& pack, const engine::Size& viewSize, Arrangement arrangement = Arrangement::ROW) const;
    Arrangement getArrangement() const { return arrangement_; }
    /// Tiles in a row of the ROWS arrangement (all of them in a ROW).
    int getColumns() const { return columns_; }
    /// The first time: touches on, the strip into its place and the inner container shrunk
    /// by the screen it started off. Every time: the view stops moving and shows the tile at
    /// `index` (its row, in rows) first, unless the end of the strip comes first.
    void settle(int index);
    bool isSettled() const { return settled_; }

    /// The position in strip order of the last opened level; none when no level is opened.
    std::optional<int> getLastOpenedIndex() const { return lastOpenedIndex_; }
    /// The opened tiles, in strip order.
    const std::vector<engine::Button*>& getOpenedTiles() const { return openedTiles_; }
    /// The plain node inside the view holding tiles, ropes and stars.
    engine::Node* getStrip() const { return strip_; }

private:
    /// What one tile shows; a strip whose tiles all show the same draws the same.
    struct Tile {
        int id = 0;
        std::string name;
        bool opened = false;
        bool passed = false;
        int stars = 0;
        /// Won only with help: the level has a best run with help and none without.
        bool helped = false;
        bool makersBeaten = false;
        bool operator==(const Tile&) const = default;
    };
    static std::vector<Tile> tilesOf(PackInfo& pack);
    /// The tile placed; its title fits the tile and may yet share the strip's size.
    engine::Button* addTile(const Tile& tile, int index, bool last);
    /// The bottom-left corner of an unraised tile at `index`, in the strip's units.
    engine::Vec2 tilePlace(int index) const;

    LevelChosen onChosen_;
    std::vector<Tile> shown_;
    engine::Size viewSize_;
    Arrangement arrangement_ = Arrangement::ROW;
    int columns_ = 1;
    /// In rows: the left margin that centres the columns, and the strip's height.
    float rowsMargin_ = 0;
    float rowsHeight_ = 0;
    float interfaceScale_ = 1;
    float textScale_ = 1;
    /// The menu's width truncated to whole units, the screen the strip starts off.
    float viewWidth_ = 0;
    engine::Node* strip_ = nullptr;
    std::vector<engine::Button*> openedTiles_;
    std::optional<int> lastOpenedIndex_;
    bool settled_ = false;
};

}  // namespace Tavrino
