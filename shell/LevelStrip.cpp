#include "shell/LevelStrip.h"

#include <algorithm>
#include <cmath>
#include <sstream>

#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Button.h"
#include "progress/BestRuns.h"
#include "progress/MakersMark.h"
#include "progress/PackInfo.h"
#include "services/LevelNames.h"
#include "shell/MenuImage.h"
#include "shell/ui/TTUSizing.h"
#include "shell/ui/TextColors.h"
#include "simulation/LevelInfo.h"

namespace Tavrino {

namespace {

constexpr engine::Color3B OPENED_TITLE{110, 62, 22};
constexpr engine::Color3B LOCKED_TITLE = TextColors::INK;
/// The tile pictures repeat after this many.
constexpr int TILE_FRAMES = 6;
constexpr int STARS = 3;
/// The share of the tile a title may cover, and the height of its middle: the face above the
/// padlock a locked tile has in its bottom right corner, the same on every tile so that
/// neighbouring titles come out alike.
constexpr float TITLE_FACE_WIDTH = 0.84f;
constexpr float TITLE_FACE_HEIGHT = 0.5f;
constexpr float TITLE_FACE_MIDDLE = 0.6f;
/// A title that breaks is given lines about this share of its one-line width.
constexpr float TITLE_LINE_SHARE = 0.55f;

/// Level names are words, and a long one at the title size would run over its neighbours:
/// the title keeps its size when it fits the tile's face, else it breaks between words and
/// shrinks until it fits.
void fitTitleToTile(engine::Button* tile) {
    engine::Label* title = tile->getTitleLabel();
    if (!title) return;
    const engine::Size face(tile->getContentSize().width * TITLE_FACE_WIDTH,
                            tile->getContentSize().height * TITLE_FACE_HEIGHT);
    auto fitScale = [&] {
        const engine::Size text = title->getContentSize();
        if (text.width <= 0 || text.height <= 0) return 1.0f;
        return std::min({1.0f, face.width / text.width, face.height / text.height});
    };
    const float oneLine = fitScale();
    // Lines about half as long, but never narrower than the longest word, which never breaks.
    const std::string text = tile->getTitleText();
    float lineWidth = title->getContentSize().width * TITLE_LINE_SHARE;
    std::istringstream words(text);
    for (std::string word; words >> word;) {
        title->setString(word);
        lineWidth = std::max(lineWidth, title->getContentSize().width + 1);
    }
    title->setString(text);
    title->setHorizontalAlignment(engine::TextHAlignment::CENTER);
    title->setMaxLineWidth(lineWidth);
    const float twoLines = fitScale();
    if (twoLines <= oneLine) {
        title->setMaxLineWidth(0);
        title->setScale(oneLine);
    } else {
        title->setScale(twoLines);
    }
    title->setPositionY(tile->getContentSize().height * TITLE_FACE_MIDDLE);
}

/// Titles read as one strip when they share one size: each takes the size of the one that had
/// to shrink most to fit its tile, unless that one is far smaller than the strip's usual (a
/// compound word longer than any tile): then the rest stop at this share of the usual size and
/// only the overlong titles shrink further.
constexpr float SHARED_TITLE_FLOOR = 0.7f;

void shareTitleSize(const std::vector<engine::Button*>& tiles) {
    std::vector<float> fits;
    for (engine::Button* tile : tiles) {
        if (engine::Label* title = tile->getTitleLabel()) fits.push_back(title->getScale());
    }
    if (fits.empty()) return;
    std::vector<float> sorted = fits;
    std::nth_element(sorted.begin(), sorted.begin() + sorted.size() / 2, sorted.end());
    const float usual = sorted[sorted.size() / 2];
    const float shared = std::max(*std::min_element(fits.begin(), fits.end()), SHARED_TITLE_FLOOR * usual);
    for (engine::Button* tile : tiles) {
        if (engine::Label* title = tile->getTitleLabel()) title->setScale(std::min(title->getScale(), shared));
    }
}

}  // namespace

LevelStrip* LevelStrip::create(PackInfo& pack, const engine::Size& viewSize, LevelChosen onChosen,
                               Arrangement arrangement) {
    return engine::createNode<LevelStrip>(pack, viewSize, std::move(onChosen), arrangement);
}

bool LevelStrip::init(PackInfo& pack, const engine::Size& viewSize, LevelChosen onChosen, Arrangement arrangement) {
    if (!engine::ScrollView::init()) return false;
    onChosen_ = std::move(onChosen);
    shown_ = tilesOf(pack);
    viewSize_ = viewSize;
    arrangement_ = arrangement;
    interfaceScale_ = TTU::getInterfaceScale();
    textScale_ = TTU::getTextScale();
    viewWidth_ = std::trunc(viewSize.width);
    const float k = interfaceScale_;
    const int n = static_cast<int>(shown_.size());

    setContentSize(viewSize);
    if (arrangement == Arrangement::ROW) {
        setDirection(Direction::HORIZONTAL);
        columns_ = std::max(n, 1);
        // The container's size is in the view's units; its scale k lays the strip out in
        // unscaled units, so a tile at 275 × i sits at 275 × k × i in the view and the strip
        // ends one margin after its last tile.
        setInnerContainerSize(engine::Size((viewWidth_ + TILE_STEP * n + STRIP_MARGIN) * k, STRIP_HEIGHT * k));
    } else {
        setDirection(Direction::VERTICAL);
        const float width = viewSize.width / k;
        const int fit = static_cast<int>((width - 2 * COLUMN_MARGIN - TILE_HEIGHT) / COLUMN_STEP) + 1;
        columns_ = std::clamp(fit, 1, std::max(n, 1));
        rowsMargin_ = (width - TILE_HEIGHT - (columns_ - 1) * COLUMN_STEP) / 2;
        const int rows = (n + columns_ - 1) / columns_;
        // The first row at the top of the view however few rows there are.
        rowsHeight_ = std::max(ROWS_TOP + rows * ROW_PITCH, viewSize.height / k);
        setInnerContainerSize(engine::Size(viewWidth_ * k + viewSize.width, rowsHeight_ * k));
    }
    getInnerContainer()->setScale(k);
    setScrollBarEnabled(false);
    setInertiaScrollEnabled(true);
    setAnchorPoint(engine::Vec2(0, 0));
    setPosition(engine::Vec2(0, 0));

    strip_ = engine::Node::create();
    strip_->setPosition(viewWidth_, 0);
    std::vector<engine::Button*> tiles;
    for (int index = 0; index < n; ++index) tiles.push_back(addTile(shown_[index], index, index == n - 1));
    shareTitleSize(tiles);
    addChild(strip_);
    return true;
}

std::vector<LevelStrip::Tile> LevelStrip::tilesOf(PackInfo& pack) {
    std::vector<Tile> tiles;
    for (auto& [id, level] : pack.getLevels()) {
        const bool helped = BestRuns::get(level, BestRuns::Kind::ASSISTED) && !BestRuns::get(level, BestRuns::Kind::UNASSISTED);
        tiles.push_back({level.getId(), LevelNames::nameOf(level), level.getOpened(), level.getPassed(), level.getStars(),
                         helped, MakersMark::isBeaten(level)});
    }
    return tiles;
}

bool LevelStrip::isShowing(PackInfo& pack, const engine::Size& viewSize, Arrangement arrangement) const {
    return viewSize == viewSize_ && arrangement == arrangement_ && TTU::getInterfaceScale() == interfaceScale_ &&
           TTU::getTextScale() == textScale_ && tilesOf(pack) == shown_;
}

engine::Vec2 LevelStrip::tilePlace(int index) const {
    if (arrangement_ == Arrangement::ROW) return engine::Vec2(STRIP_MARGIN + TILE_STEP * index, TILE_Y);
    const int row = index / columns_, column = index % columns_;
    return engine::Vec2(rowsMargin_ + COLUMN_STEP * column,
                        rowsHeight_ - ROWS_TOP - ROW_RAISE - TILE_HEIGHT - ROW_PITCH * row);
}

engine::Button* LevelStrip::addTile(const Tile& level, int index, bool last) {
    const engine::Vec2 place = tilePlace(index);
    const float left = place.x;
    // Every second tile of a row is raised; a row of the rows starts anew with an unraised one.
    const int column = index % columns_;
    const float raise = column % 2 == 1 ? (arrangement_ == Arrangement::ROW ? TILE_RAISE : ROW_RAISE) : 0;
    const std::string frame = std::to_string(index % TILE_FRAMES + 1) + ".png";
    if (level.opened) lastOpenedIndex_ = index;

    engine::Button* tile =
        engine::Button::create((level.opened ? "l" : "lc") + frame, "", "", engine::TextureResType::PLIST);
    tile->setTitleFontName(FONT_FILE);
    tile->setTitleText(level.name);
    tile->setTitleFontSize(TILE_TITLE_SIZE);
    tile->setTitleColor(level.opened ? OPENED_TITLE : LOCKED_TITLE);
    fitTitleToTile(tile);
    tile->setAnchorPoint(engine::Vec2(0, 0));
    tile->setPosition(left, place.y + raise);
    TTU::setProportionalHeight(tile, TILE_HEIGHT);
    if (level.opened) {
        const int id = level.id;
        tile->addClickEventListener([this, id](engine::Widget* sender) { onChosen_(sender, id); });
        openedTiles_.push_back(tile);
    } else {
        // A drag that starts on a locked tile scrolls the strip.
        tile->setTouchEnabled(false);
    }
    strip_->addChild(tile, TILE_Z);

    if (level.passed) {
        for (int s = 0; s < STARS; ++s) {
            const char* star = s < level.stars ? "graphics/common/star-m2-active.png"
                                               : "graphics/common/star-m2-inactive.png";
            strip_->addChild(
                MenuImage::sprite(star, STAR_HEIGHT,
                                  engine::Vec2(left + STAR_X + STAR_STEP * s, place.y + STAR_Y - TILE_Y + raise)),
                STAR_Z);
        }
        // Its stars were earned with help: the ring says so where the stars are read. A level
        // never has both marks: the maker's time is only ever beaten without help.
        if (level.helped) {
            strip_->addChild(MenuImage::sprite("graphics/common/help-mark.png", HELP_MARK_HEIGHT,
                                               engine::Vec2(left + STAR_X + STAR_STEP * STARS, place.y + STAR_Y - TILE_Y + raise)),
                             STAR_Z);
        }
        if (level.makersBeaten) {
            strip_->addChild(MenuImage::sprite("graphics/common/makers-mark.png", MAKERS_MARK_HEIGHT,
                                               engine::Vec2(left + MAKERS_MARK_X, place.y + STAR_Y - TILE_Y + raise)),
                             STAR_Z);
        }
    }
    // Ropes join the neighbours of a row, none after a row's last tile.
    if (!last && column + 1 < columns_) {
        // The rope after the 1st, 3rd, ... tile of a row is the odd one.
        engine::Sprite* rope =
            engine::Sprite::createWithSpriteFrameName(column % 2 == 0 ? "rope-odd.png" : "rope-even.png");
        if (!rope) rope = engine::Sprite::create();
        rope->setAnchorPoint(engine::Vec2(0, 0));
        rope->setPosition(left + ROPE_X, place.y + ROPE_Y - TILE_Y);
        TTU::setProportionalHeight(rope, ROPE_HEIGHT);
        strip_->addChild(rope, ROPE_Z);
    }
    return tile;
}

void LevelStrip::settle(int index) {
    const float k = interfaceScale_;
    if (!settled_) {
        settled_ = true;
        setTouchEnabled(true);
        engine::Size inner = getInnerContainerSize();
        inner.width -= viewWidth_ * k;
        setInnerContainerSize(inner);
        strip_->setPosition(0, 0);
    } else {
        // A refresh lets go of a drag in progress, as a strip built anew would.
        setTouchEnabled(false);
        setTouchEnabled(true);
    }
    stopScrolling();
    if (arrangement_ == Arrangement::ROWS) {
        // The container's bottom lies below the view's by as much as the rows overhang it; the
        // row of `index` comes to the top of the view.
        const float overhang = getInnerContainerSize().height - getContentSize().height;
        const float rowDrop = ROW_PITCH * k * static_cast<float>(index / columns_);
        setInnerContainerPosition(engine::Vec2(0, std::min(-overhang + rowDrop, 0.0f)));
        return;
    }
    const float x = std::min(getInnerContainerSize().width - viewWidth_, TILE_STEP * k * index);
    setInnerContainerPosition(engine::Vec2(-std::max(x, 0.0f), 0));
}

}  // namespace Tavrino
